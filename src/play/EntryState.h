#pragma once
// A player's place in joining and choosing, kept in PlayerRecord.status.

enum class EntryState : int {
    absent = 0,  // not in the game; may join
    waiting = 1, // joined, no character yet
    choosingCharacter = 2,
    choosingSpell = 3,
    playing = 4, // a tank in the field
};

constexpr int statusCode(EntryState state)
{
    return static_cast<int>(state);
}

constexpr bool isStatus(int status, EntryState state)
{
    return status == statusCode(state);
}
