#pragma once
// Slots addressed by positive integer handles. A handle carries the slot's
// generation, so a handle kept after its slot was freed (and perhaps reused)
// finds nothing instead of someone else's object.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

template <class T>
class HandleTable {
public:
    static constexpr int kIndexBits = 20;
    static constexpr int kIndexMask = (1 << kIndexBits) - 1;
    static constexpr int kGenerations = 1 << 10;

    // Returns the new handle, or -1 when the table is full.
    int add(T value)
    {
        int index;
        if (!freeSlots_.empty()) {
            index = freeSlots_.front();
            freeSlots_.pop_front();
        } else {
            if (static_cast<int>(slots_.size()) >= kIndexMask - 1) return -1;
            index = static_cast<int>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[static_cast<size_t>(index)];
        s.value = std::move(value);
        s.live = true;
        ++live_;
        return (s.generation << kIndexBits) | (index + 1);
    }

    T* get(int handle)
    {
        if (handle <= 0) return nullptr;
        const int index = (handle & kIndexMask) - 1;
        const int generation = handle >> kIndexBits;
        if (index < 0 || index >= static_cast<int>(slots_.size())) return nullptr;
        Slot& s = slots_[static_cast<size_t>(index)];
        if (!s.live || s.generation != generation) return nullptr;
        return &s.value;
    }

    bool remove(int handle)
    {
        if (!get(handle)) return false;
        release(static_cast<size_t>((handle & kIndexMask) - 1));
        return true;
    }

    // Frees every slot; old handles stay invalid because generations move on.
    void clear()
    {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) release(i);
    }

    template <class F>
    void forEach(F&& f)
    {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].live) f((slots_[i].generation << kIndexBits) | static_cast<int>(i + 1), slots_[i].value);
    }

    int count() const { return live_; }

private:
    struct Slot {
        T value{};
        int generation = 0;
        bool live = false;
    };

    void release(size_t index)
    {
        Slot& s = slots_[index];
        s.value = T{};
        s.live = false;
        s.generation = (s.generation + 1) % kGenerations;
        --live_;
        freeSlots_.push_back(static_cast<int>(index));
    }

    std::vector<Slot> slots_;
    std::deque<int> freeSlots_; // oldest freed slot is reused first, so stale handles stay stale longer
    int live_ = 0;
};
