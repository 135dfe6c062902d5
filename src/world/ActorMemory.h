#pragma once
// Where actors live. A busy stage holds tens of thousands of them and
// walks them several times a frame; spread over the general heap they cost
// a page-table miss every few actors. Here they are cut from large blocks
// (backed by huge pages where the system offers them), each starting on a
// cache line, and a freed actor's room goes to the next of its size.
// Main thread only, like the actors themselves. Sanitizer builds use the
// general heap, so that their checks see every actor.

#include <cstddef>

void* allocateActorMemory(std::size_t bytes);
void releaseActorMemory(void* memory, std::size_t bytes);

// Blocks taken so far (tests).
std::size_t actorMemoryBlocks();
