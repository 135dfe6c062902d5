#pragma once
// What the ending's script reaches of the ending scene: its picture. The
// ending installs itself while it exists; with nothing installed (no
// ending running) a new picture is ignored.

class EndingLink {
public:
    virtual ~EndingLink() = default;
    // The full-screen picture behind the ending's conversation.
    virtual void setPicture(int image) = 0;
};

extern EndingLink* endingLink;
