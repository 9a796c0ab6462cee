#pragma once
// A lobby character model and the weapons in its hands: one of 14 gun models for the primary
// hand and one of the same 14 for the secondary position, by the weapon id each shows. Pistols,
// attachments, an empty slot and any other id show no model in that hand. The models are the
// object's children "m_objPrimaryWeapons_0" to "_13" and "m_obSecondaryWeapons_0" to "_13": four
// characters carry them, so they are found under this object rather than bound by the scene.

#include <array>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class LobbyCharacter : public platform::Component {
public:
    static constexpr int WEAPON_MODELS = 14;
    static constexpr int NO_MODEL = -1;

    static platform::ComponentType ContentType();

    // The gun model that shows a weapon id (0 to 13), NO_MODEL for an id no model shows.
    static int WeaponModelIndex(int nID);

    void SetPrimaryWeapon(int nID);
    void SetSecondaryWeapon(int nID);
    // Which of the 14 models of each hand is shown, NO_MODEL when all are hidden.
    int GetPrimaryModel() const { return m_nPrimaryModel; }
    int GetSecondaryModel() const { return m_nSecondaryModel; }

private:
    // Shows the hand's one model of that index, hiding its others.
    void ShowModel(const char* hand, int nModel) const;

    int m_nPrimaryModel = NO_MODEL;
    int m_nSecondaryModel = NO_MODEL;
};
