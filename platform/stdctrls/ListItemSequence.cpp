/*
 * Finds, inserts and removes items by index in a list of blocks. Locate turns an index into a
 * block and an offset, first from the remembered block and then from the tree of block sizes; At,
 * Insert and Erase build on it. Blocks, tree, size and cursor have to agree after every change: a
 * change within one block adjusts the tree, while adding or removing a block rebuilds it, since
 * later blocks then take other tree positions.
 */
#include "platform/stdctrls/ListItemSequence.h"

#include <utility>

namespace vcl {

namespace {
// Blocks are split in halves when they outgrow kMaxBlock and filled to this
// size when the whole sequence is replaced.
constexpr std::size_t kFillBlock = TListItemSequence::kMaxBlock / 2;
} // namespace

void TListItemSequence::Locate(int index, std::size_t& block, std::size_t& offset) const {
    if (FCursorStart >= 0) {
        std::size_t b = FCursorBlock;
        int start = FCursorStart;
        // The next block continues a walk in order.
        if (index >= start + static_cast<int>(FBlocks[b].size()) && b + 1 < FBlocks.size() &&
            index < start + static_cast<int>(FBlocks[b].size() + FBlocks[b + 1].size())) {
            start += static_cast<int>(FBlocks[b].size());
            ++b;
        }
        if (index >= start && index < start + static_cast<int>(FBlocks[b].size())) {
            FCursorBlock = b;
            FCursorStart = start;
            block = b;
            offset = static_cast<std::size_t>(index - start);
            return;
        }
    }
    // The last block whose items all lie before index, plus one.
    std::size_t pos = 0;
    // Walks the tree in halving steps, skipping blocks that end at or before index. With block
    // sizes 3, 2 and 4 the tree holds 3, 5 and 4; index 6 passes the 5, leaving a rest of 1, and
    // stops before the 4, which gives block 2, offset 1.
    int rest = index;
    std::size_t step = 1;
    while (step * 2 <= FBlocks.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (pos + step <= FBlocks.size() && FTree[pos + step] <= rest) {
            pos += step;
            rest -= FTree[pos];
        }
    }
    block = pos;
    offset = static_cast<std::size_t>(rest);
    FCursorBlock = pos;
    FCursorStart = index - rest;
}

void TListItemSequence::AddToTree(std::size_t block, int delta) {
    // The term added to i is its lowest set bit, which leads to the next node whose sum includes
    // this block: with three blocks, block 0 updates nodes 1 and 2.
    for (std::size_t i = block + 1; i < FTree.size(); i += i & (~i + 1)) FTree[i] += delta;
}

void TListItemSequence::RebuildTree() {
    const std::size_t n = FBlocks.size();
    FTree.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        FTree[i] += static_cast<int>(FBlocks[i - 1].size());
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n) FTree[parent] += FTree[i];
    }
    FCursorStart = -1;
}

TListItem* TListItemSequence::At(int index) const {
    std::size_t block, offset;
    Locate(index, block, offset);
    return FBlocks[block][offset];
}

void TListItemSequence::Insert(int index, TListItem* item) {
    if (FBlocks.empty()) {
        FBlocks.emplace_back().push_back(item);
        FSize = 1;
        RebuildTree();
        return;
    }
    std::size_t block, offset;
    // Locate would answer index == FSize with a block past the last, so appending picks the last
    // block itself.
    if (index == FSize) {
        block = FBlocks.size() - 1;
        offset = FBlocks[block].size();
    } else {
        Locate(index, block, offset);
    }
    std::vector<TListItem*>& items = FBlocks[block];
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(offset), item);
    ++FSize;
    if (items.size() <= kMaxBlock) {
        AddToTree(block, +1);
        // An insertion may shift the first index of the remembered block.
        FCursorStart = -1;
        return;
    }
    // At 513 items the block keeps 256 and the tail takes 257. The reference items must not be
    // used after FBlocks.insert, which may move the blocks.
    std::vector<TListItem*> tail(items.begin() + static_cast<std::ptrdiff_t>(kFillBlock), items.end());
    items.resize(kFillBlock);
    FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(block + 1), std::move(tail));
    RebuildTree();
}

TListItem* TListItemSequence::Erase(int index) {
    std::size_t block, offset;
    Locate(index, block, offset);
    std::vector<TListItem*>& items = FBlocks[block];
    TListItem* item = items[offset];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(offset));
    --FSize;
    if (items.empty()) {
        FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(block));
        RebuildTree();
    } else {
        AddToTree(block, -1);
        FCursorStart = -1;
    }
    return item;
}

std::vector<TListItem*> TListItemSequence::ToVector() const {
    std::vector<TListItem*> out;
    out.reserve(static_cast<std::size_t>(FSize));
    for (const auto& items : FBlocks) out.insert(out.end(), items.begin(), items.end());
    return out;
}

void TListItemSequence::Assign(const std::vector<TListItem*>& items) {
    std::vector<std::vector<TListItem*>> blocks;
    for (std::size_t i = 0; i < items.size(); i += kFillBlock) {
        auto from = items.begin() + static_cast<std::ptrdiff_t>(i);
        // 600 items give blocks of 256, 256 and 88, which leaves room for insertions before a
        // split.
        auto to = items.size() - i > kFillBlock ? from + static_cast<std::ptrdiff_t>(kFillBlock) : items.end();
        blocks.emplace_back(from, to);
    }
    FBlocks = std::move(blocks);
    FSize = static_cast<int>(items.size());
    RebuildTree();
}

} // namespace vcl
