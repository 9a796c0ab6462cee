#pragma once
// Save files built to make a reader take far more memory than their size: what the reader's
// bounds are tested against, and what the title must keep aside at launch.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "state/SaveData.h"
#include "state/nrbf/SaveCodec.h"
#include "tests/state/StateTestSupport.h"
#include "tests/state/StreamBuilder.h"

// Four characters with every weapon and item record in use: some 5 kB of account each.
inline const std::string& FullAccountFile() {
    static const std::string bytes = [] {
        SaveData full(GameWeapons(), 10);
        for (Player& player : full.GetAccount().m_Player) {
            for (int id = 8001; player.AddInvenWeapon(id, 0, GameWeapons()); ++id) {
            }
            for (int id = 1; player.AddInvenItem(id); ++id) {
            }
        }
        return nrbf::EncodeSave(full, "GameCode");
    }();
    return bytes;
}

// The full account whose character array holds one character referenced over and over, to
// about `size` bytes: each reference, 5 bytes, would copy the whole character.
inline std::string OneCharacterReferencedOverAndOver(size_t size) {
    std::string bytes = FullAccountFile();
    const std::string arrayTail("\x04\x06Player\x02\0\0\0", 12);  // element type, class name, library
    const size_t tail = bytes.find(arrayTail);
    if (tail == std::string::npos) {
        ADD_FAILURE() << "the writer no longer writes the character array as expected";
        return bytes;
    }
    const size_t elements = tail + arrayTail.size();
    const std::string firstReference = bytes.substr(elements, 5);
    const size_t count = (size - bytes.size()) / firstReference.size() + 4;
    std::string references;
    for (size_t i = 0; i < count; ++i) references += firstReference;
    const auto length = static_cast<int32_t>(count);
    bytes.replace(tail - 4, 4, std::string(reinterpret_cast<const char*>(&length), 4));
    bytes.replace(elements, 4 * firstReference.size(), references);
    return bytes;
}

// Object arrays nested as deep as the reader allows, each claiming 2^31 - 1 elements, the
// innermost filled with nulls to about `size` bytes.
inline std::string NestedArraysClaimingTheMost(size_t size) {
    StreamBuilder b = StreamBuilder::Rooted();
    b.Reference(3);
    for (int32_t level = 0; level < 30; ++level) b.U8(16).I32(3 + level).I32(0x7FFF'FFFF);
    while (b.Size() + 1 < size) b.U8(10);
    return b.End().Str();
}

// The account's member is an array of one character repeated to about `size` bytes.
inline std::string LongCharacterArray(size_t size) {
    StreamBuilder b = StreamBuilder::Rooted();
    const size_t header = b.Size() + 10;
    const auto length = static_cast<int32_t>(size - header - 1);
    b.U8(15).I32(3).I32(length).U8(3);
    return b.Bytes(std::string(static_cast<size_t>(length), 'k')).End().Str();
}
