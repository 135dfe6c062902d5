#pragma once
// A small music macro language for the game's scores (tools/music/*.mml).
//
//   # comment
//   title  Idle Cogs          caption-style name, stored in the Ogg comments
//   tempo  96                 quarter notes per minute
//   loop   1                  1: the piece loops seamlessly; 0: it ends
//   def    NAME  mml...       a macro, used as $NAME in parts (may nest)
//   part   CH  PROGRAM  VOLUME  PAN  REVERB   one voice on MIDI channel CH
//                             (1..16, 10 = drums), GM program 0..127
//   CH: mml...                music for channel CH (lines append)
//
// Part text: notes c d e f g a b with + or # (sharp) and - (flat), an
// optional length (1 2 4 8 16 32, dots allowed) — e.g. c+8. ; r rest;
// o4 octave; < > octave down/up; l8 default length; v100 velocity;
// q7 gate in eighths of the length; n36 a note by MIDI number; & ties the
// next note onto the previous one; {ceg}4 a chord ({n36 n42}8 in drum parts); [ ... ]3 repeats
// (a bare ] repeats twice: write ]1 for a bracket that only groups);
// % marks where the loop starts (what comes before is an intro played once;
// every part that has a % must put it at the same time).
#include <string>
#include <vector>

namespace mml {

constexpr int kTicksPerQuarter = 384;

struct Note {
    int channel = 0; // 0-based MIDI channel
    int key = 60;
    int velocity = 100;
    long start = 0;  // ticks
    long length = 0; // ticks sounding
};

struct Part {
    int channel = 0, program = 0, volume = 100, pan = 64, reverb = 40;
};

struct Score {
    std::string title;
    double tempo = 120;
    bool loop = true;
    std::vector<Part> parts;
    std::vector<Note> notes;
    long length = 0;    // ticks: the longest part
    long loopStart = 0; // ticks: the intro's length
};

// Throws std::runtime_error with the line and column on bad input.
Score parse(const std::string& text);

} // namespace mml
