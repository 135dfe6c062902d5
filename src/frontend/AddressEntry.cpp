/*
 * Builds up to 21 characters of address text from a cursor on a wrapping grid, one key action at a
 * time. The text changes only while the outcome is typing; back on an empty text or an accepted
 * finish ends that.
 */
#include "frontend/AddressEntry.h"

#include "net/NetSession.h"

namespace {
constexpr char kGrid[kAddressGridRows][kAddressGridColumns + 1] = {
    "12345.",
    "67890:",
};
} // namespace

char addressGridAt(int column, int row)
{
    if (column < 0 || column >= kAddressGridColumns || row < 0 || row >= kAddressGridRows) return 0;
    return kGrid[row][column];
}

AddressEntry::AddressEntry(const std::string& text) : text_(text.substr(0, kAddressLength)) {}

void AddressEntry::move(int columns, int rows)
{
    refused_ = false;
    // The size is added after the first remainder because that can be negative: column 0 moved by
    // -1 gives -1, then 5.
    column = ((column + columns) % kAddressGridColumns + kAddressGridColumns) % kAddressGridColumns;
    row = ((row + rows) % kAddressGridRows + kAddressGridRows) % kAddressGridRows;
}

void AddressEntry::type()
{
    refused_ = false;
    if (outcome_ != Outcome::typing || static_cast<int>(text_.size()) >= kAddressLength) return;
    text_ += addressGridAt(column, row);
}

void AddressEntry::back()
{
    refused_ = false;
    if (outcome_ != Outcome::typing) return;
    if (text_.empty()) outcome_ = Outcome::left;
    else text_.pop_back();
}

void AddressEntry::finish()
{
    if (outcome_ != Outcome::typing) return;
    if (parseNetAddress(text_, address_, port_)) outcome_ = Outcome::taken;
    else refused_ = true;
}
