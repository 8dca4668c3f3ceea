// Where a world's entities live: side by side in large chunks rather than one heap block each,
// so that the frame's passes, which walk them in the order they were made, read memory in order.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/entity.hpp"

namespace quillo {

class EntityPool {
public:
    EntityPool() = default;
    EntityPool(const EntityPool&) = delete;
    EntityPool& operator=(const EntityPool&) = delete;

    // The slot freed last is taken first; then the next one never used.
    template <class... A>
    Entity* make(A&&... args) {
        void* slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            if (next_ / kChunk == chunks_.size()) chunks_.push_back(newChunk());
            slot = &chunks_[next_ / kChunk][next_ % kChunk];
            ++next_;
        }
        try {
            return new (slot) Entity(std::forward<A>(args)...);
        } catch (...) {
            free_.push_back(slot);
            throw;
        }
    }

    void free(Entity* e) {
        e->~Entity();
        free_.push_back(e);
    }

    // Every entity has been freed: the next ones are laid out from the start again, in order.
    void reuseAll() {
        free_.clear();
        next_ = 0;
    }

private:
    // A chunk fills one huge page where the system has them: a room of many entities then costs
    // few address translations as the passes walk it.
    static constexpr size_t kChunkBytes = 2 << 20;
    struct alignas(Entity) Slot {
        std::byte bytes[sizeof(Entity)];
    };
    static constexpr size_t kChunk = kChunkBytes / sizeof(Slot);
    struct FreeChunk {
        void operator()(Slot* s) const { std::free(s); }
    };
    using Chunk = std::unique_ptr<Slot[], FreeChunk>;
    static Chunk newChunk() {
        void* bytes = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!bytes) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(bytes, kChunkBytes, MADV_HUGEPAGE);
#endif
        return Chunk(static_cast<Slot*>(bytes));
    }
    std::vector<Chunk> chunks_;
    size_t next_ = 0;  // slots handed out so far, counted through the chunks in order
    std::vector<void*> free_;
};

}  // namespace quillo
