// The save file's classes as the game's earlier builds declared them. The serializer writes the
// fields in declaration order and the bare type names (no namespace), so both must stay exactly
// as the files hold them: member names, types and order.
using System;

[Serializable]
public class SaveData
{
    public Account m_Account;
}

[Serializable]
public class Account
{
    public string m_strName;
    public string m_strGold;
    public string m_strCash;
    public string m_strFreeCash;
    public int m_nCharacterSlot;
    public int m_nCharSelectSlot;
    public int[] m_nMaxExp;
    public bool[] m_bOpenCharacter;
    public DateTime m_tStaminaUsedTime;
    public DateTime m_tAttendanceDate;
    public DateTime m_tRandomBoxTime;
    public DateTime m_tAddCashTime;
    public DateTime m_tAddGoldTime;
    public DateTime m_tRankTime;
    public int m_nAttendanceCount;
    public bool m_bAttendanceReward2X;
    public Player[] m_Player;
    public string m_strdeviceUniqueIdentifier;
    public string m_strLoc;
    public int m_nCount;
    public bool[] m_bFreeBox;
    public SystemLanguage m_eLanguageOption;
    public int m_nGraphics;
    public bool m_bAutoShot;
    public bool m_bRun;
    public bool m_bCromatic;
    public int m_nDay;
    public int m_nNight;
    public int[] m_nDayClear;
    public int[] m_nNightClear;
    public bool m_bADItemDrop2X;
    public int m_nController;
    public float m_fControlSensitiveX;
    public float m_fControlSensitiveY;
    public int m_nScore;
    public int m_nWave;
    public int m_nKills;
    public int m_nTime;
    public int m_nHeadShot;
}

[Serializable]
public class Player
{
    public int m_nID;
    public int m_nLevel;
    public int m_nExp;
    public int m_nHP;
    public int m_nAttack;
    public int m_nDefense;
    public float m_nMoveSpeed;
    public int[] m_nAddMagazine;
    public EquipedWeapons[] m_EquipWeapon;
    public EquipedItems[] m_EquipedItems;
    public InventoryWeapons[] m_InventoryWeapons;
    public InventoryItems[] m_InventoryItems;
    public int m_nQuickSlotCount;
    public int m_nCampaign;
    public int m_nMission;
}

// The value records are structs: the serializer writes them inline in their arrays.
[Serializable]
public struct InventoryWeapons
{
    public int nID;
    public int nLevel;
    public bool bEquiped;
    public bool bLocked;
    public int nSlot;
    public int nDurability;
    public int nStack;
    public int nExp;
    public int nWeaponIndex;
}

[Serializable]
public struct EquipedWeapons
{
    public int nID;
    public int nLevel;
    public int nDurability;
}

[Serializable]
public struct InventoryItems
{
    public int nID;
    public int nStack;
    public int nEquipedSlot;
}

[Serializable]
public struct EquipedItems
{
    public int nID;
    public int nStack;
}

// Written as a record "SystemLanguage" with the one member value__.
[Serializable]
public enum SystemLanguage : int
{
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5,
    Chinese = 6, Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12,
    Finnish = 13, French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18,
    Hugarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23,
    Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
    Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35,
    Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39, Unknown = 40,
}
