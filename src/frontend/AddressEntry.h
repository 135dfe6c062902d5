#pragma once
// Typing a partner's address on a small grid, as names are typed on the
// result screen: the cursor moves over digits, the dot and the colon, Fire A
// types the cell under the cursor, Fire B takes the last character back (or
// leaves when nothing is typed), Start takes the text when it is an address
// with a port ("192.168.1.20:7610"). The grid wraps at its edges.

#include <cstdint>
#include <string>

constexpr int kAddressGridColumns = 6;
constexpr int kAddressGridRows = 2;
// "255.255.255.255:65535"
constexpr int kAddressLength = 21;

// The character under grid cell (column, row); 0 outside the grid.
char addressGridAt(int column, int row);

class AddressEntry {
public:
    enum class Outcome { typing, taken, left };

    explicit AddressEntry(const std::string& text = {});

    void move(int columns, int rows);
    void type();  // the cell under the cursor
    void back();  // the last character, or leave when none
    void finish(); // taken when the text is an address with a port

    const std::string& text() const { return text_; }
    Outcome outcome() const { return outcome_; }
    // Set once taken.
    const std::string& address() const { return address_; }
    uint16_t port() const { return port_; }
    // Start was pressed on a text that is no address (shown until the next key).
    bool refused() const { return refused_; }

    int column = 0;
    int row = 0;

private:
    std::string text_;
    Outcome outcome_ = Outcome::typing;
    std::string address_;
    uint16_t port_ = 0;
    bool refused_ = false;
};
