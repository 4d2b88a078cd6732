// TListItemSequence: the items of a list view in display order, kept in
// blocks of at most kMaxBlock pointers so that inserting or deleting in the
// middle moves one block's pointers, not the whole list's. A Fenwick tree
// over the block sizes finds the block of an index in O(log blocks); walking
// the indexes in order stays O(1) per step (the block of the last access is
// remembered). The sequence neither owns nor frees the items.
#pragma once

#include <cstddef>
#include <vector>

namespace vcl {

class TListItem;

class TListItemSequence {
public:
    int Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    // index in 0..Size()-1 (not checked).
    TListItem* At(int index) const;
    // index in 0..Size().
    void Insert(int index, TListItem* item);
    // index in 0..Size()-1; returns the item taken out.
    TListItem* Erase(int index);
    // All items in order, and back from such a list (e.g. sorted).
    std::vector<TListItem*> ToVector() const;
    void Assign(const std::vector<TListItem*>& items);

    static constexpr std::size_t kMaxBlock = 512;

private:
    // The block holding index and the index's place in it.
    void Locate(int index, std::size_t& block, std::size_t& offset) const;
    void AddToTree(std::size_t block, int delta);
    void RebuildTree();

    std::vector<std::vector<TListItem*>> FBlocks;
    std::vector<int> FTree; // 1-based Fenwick tree of the block sizes
    int FSize = 0;
    // The block of the last access and its first index; reset by changes.
    mutable std::size_t FCursorBlock = 0;
    mutable int FCursorStart = -1;
};

} // namespace vcl
