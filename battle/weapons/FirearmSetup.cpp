#include "battle/weapons/FirearmSetup.h"

namespace {

constexpr float DAMAGE_PER_LEVEL = 0.05f;
constexpr float RANGE_PER_LEVEL = 0.01f;
constexpr float WORN_RECOIL = 5;

float Recoil(const FirearmRecord& record) {
    const float fRecoil = (10 - 0.1f * record.fAccurate - 0.05f * (record.fLevel - 1)) / 5;
    return record.nDurability <= 0 ? fRecoil * WORN_RECOIL : fRecoil;
}

// What is left of a worn-out weapon's damage: automatic guns a quarter, shotguns an eighth
// (every pellet is weakened), sniper rifles a tenth; pistols and the rest keep theirs.
float WornDamage(WEAPON_TYPE eType, float fDamage) {
    switch (eType) {
        case WEAPON_TYPE::e_ASSAULT:
        case WEAPON_TYPE::e_SMG: return fDamage * 0.25f;
        case WEAPON_TYPE::e_SHOTGUN: return fDamage * 0.125f;
        case WEAPON_TYPE::e_SNIPER: return fDamage / 10;
        default: return fDamage;
    }
}

}  // namespace

FirearmValues SetUpFirearm(FirearmKind kind, const FirearmRecord& record, const FirearmValues& current) {
    FirearmValues values = current;
    if (kind == FirearmKind::Own) return values;
    values.recoil = Recoil(record);
    if (kind == FirearmKind::Projectile) return values;
    values.damage = record.fDamage + record.fDamage * (record.fLevel - 1) * DAMAGE_PER_LEVEL;
    values.range = record.fRange + record.fRange * (record.fLevel - 1) * RANGE_PER_LEVEL;
    if (record.nDurability <= 0) values.damage = WornDamage(record.eType, values.damage);
    return values;
}
