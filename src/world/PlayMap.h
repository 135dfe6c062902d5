#pragma once
// The per-pixel layer of a stage: obstacle flags and terrain heights, one
// cell per field pixel. Coordinates outside the map are clamped or ignored.

#include <cstddef>
#include <cstdint>
#include <vector>

class Actor;

// Flag bits with a meaning to the engine; the rest are free for scripts.
constexpr uint8_t kMapBlocksWalkers = 1; // tanks and enemies
constexpr uint8_t kMapBlocksBullets = 2;
constexpr uint8_t kMapExitZone = 16; // the tanks' exit zone

class PlayMap {
public:
    PlayMap();

    // flags |= the low byte of value over the rectangle's cells on the map.
    void addObstacle(int x, int y, int w, int h, int value);
    // heights = max(height, value as a signed byte) over the rectangle.
    void raiseTerrain(int x, int y, int w, int h, int value);
    // Altitude (heights x 0.1) of the cell under (x, y), clamped into the map.
    double altitudeAt(double x, double y) const;

    // Called after the actor moved. Each axis is tested apart and put back
    // on its own, so a blocked actor slides along a wall.
    bool blockedByWalls(Actor& actor, int mask) const;
    bool blockedByTerrain(Actor& actor) const;

    uint8_t flagsAt(int column, int row) const { return flags[index(column, row)]; }
    int8_t heightAt(int column, int row) const { return heights[index(column, row)]; }
    // One cell's height as given, lower ones too (tests).
    void setHeightAt(int column, int row, int8_t value);
    const std::vector<uint8_t>& allFlags() const { return flags; }

    static constexpr int width = 384;
    static constexpr int height = 480;

private:
    // Cell index of a (clamped) column and row.
    size_t index(int column, int row) const;
    size_t cellOf(double x, double y) const;
    // Does the cell under (x, y) hold a flag of `mask`; is it higher than
    // z? The cell is read only where its block could answer yes, so the
    // walls and terrain tests of every bullet seldom leave the small block
    // tables.
    bool flagged(double x, double y, int mask) const;
    bool higherThan(double x, double y, double z) const;

    // Blocks of kBlock x kBlock cells: the union of their cells' flags and
    // the highest of them (at least 0, where cells start), kept with the cells.
    static constexpr int kBlock = 16;
    static constexpr int kBlockColumns = width / kBlock;
    static constexpr int kBlockRows = height / kBlock;
    static size_t blockOf(size_t cell) { return (cell / width / kBlock) * kBlockColumns + cell % width / kBlock; }

    std::vector<uint8_t> flags;
    std::vector<int8_t> heights;
    std::vector<uint8_t> blockFlags;
    std::vector<int8_t> blockHeights;
};
