// What loading a file of the game's folder gave, kept so that loading the
// same unchanged file again neither reads nor decodes it again (internal to
// src/platform/).
//
// Games load the same files again and again: a map's settings load their
// pictures and sounds on every visit, an event may load a picture in a
// loop. Decoding is the costly part (a large PNG takes a tenth of a second,
// a long Ogg file seconds), and a file that fails to decode fails again the
// same way, so both results are kept:
//  - a failure, so that the file is not decoded again while it stays as it
//    is;
//  - the decoded data, shared by every handle loaded from the file, and
//    kept for a while after the last handle has let it go, up to a number
//    of bytes, so that a file deleted and loaded again is not decoded anew.
//
// An entry is found by the file's path and stamp (the same file, unchanged)
// and a `variant` text for whatever else the result depends on (the colour
// key of a picture, the cells it is cut into). Entries are few (a game's
// pictures and sounds), so they are kept in one list, most recently used
// first. Game thread only.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "platform/kit_file.h"

namespace kit::detail {

template <typename Data>
class FileCache {
public:
    struct Key {
        std::string path;
        FileStamp stamp;
        std::string variant;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // At most `mostEntries` entries, and at most `mostUnusedBytes` bytes of
    // data that no handle uses any more.
    FileCache(std::size_t mostEntries, std::size_t mostUnusedBytes)
        : mostEntries_(mostEntries), mostUnusedBytes_(mostUnusedBytes) {}

    // What was kept for the key: its data, or nullptr with `failed` set when
    // the load failed, or nullptr with `failed` clear when nothing is kept.
    std::shared_ptr<Data> find(const Key& key, bool& failed) {
        failed = false;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!(it->key == key)) continue;
            entries_.splice(entries_.begin(), entries_, it);
            failed = !it->data;
            return it->data;
        }
        return nullptr;
    }

    // Keeps what a load of the key gave: its data, which takes `bytes`, or
    // nullptr for a failure. Replaces what was kept for the key before.
    void keep(const Key& key, std::shared_ptr<Data> data, std::size_t bytes) {
        entries_.remove_if([&](const Entry& entry) { return entry.key == key; });
        entries_.push_front(Entry{key, std::move(data), bytes});
        trim();
    }

    // Lets go of the data that only the cache holds, least recently used
    // first, until `enough` says there is room (or nothing is left to let
    // go). Returns whether it let go of any.
    template <typename Enough>
    bool dropUnused(Enough enough) {
        bool dropped = false;
        for (auto it = entries_.end(); it != entries_.begin() && !enough();) {
            --it;
            if (!unused(*it)) continue;
            it = entries_.erase(it);
            dropped = true;
        }
        return dropped;
    }

    // Called after a handle has let go of its data: keeps the data no
    // handle uses within the limit.
    void trim() {
        std::size_t unusedBytes = 0;
        for (const Entry& entry : entries_)
            if (unused(entry)) unusedBytes += entry.bytes;
        std::size_t count = entries_.size();
        for (auto it = entries_.end(); it != entries_.begin();) {
            --it;
            const bool over = count > mostEntries_ || (unused(*it) && unusedBytes > mostUnusedBytes_);
            if (!over) continue;
            if (unused(*it)) unusedBytes -= it->bytes;
            it = entries_.erase(it);
            --count;
        }
    }

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Key key;
        std::shared_ptr<Data> data;  // nullptr: the load failed
        std::size_t bytes = 0;
    };

    static bool unused(const Entry& entry) { return entry.data && entry.data.use_count() == 1; }

    std::list<Entry> entries_;
    std::size_t mostEntries_;
    std::size_t mostUnusedBytes_;
};

}  // namespace kit::detail
