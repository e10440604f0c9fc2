#pragma once
// A bounded record of what a running game did (sounds started, ad requests, calls made): the
// newest entries in a ring, each with a sequence number that keeps counting when old ones drop
// out. Readers that search forward keep the sequence number of their last match, so a game that
// runs for hours keeps a fixed amount of history and a reader never sees an entry twice.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

template <class T>
class History {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;

    explicit History(std::size_t capacity = kDefaultCapacity) : capacity_(capacity ? capacity : 1) {}

    void push(T v) {
        if (ring_.size() < capacity_) ring_.push_back(std::move(v));
        else ring_[next_ % capacity_] = std::move(v);
        ++next_;
    }
    // Sequence numbers: entries first()..size()-1 are kept; size() is the number ever pushed.
    std::size_t size() const { return next_; }
    std::size_t first() const { return next_ - ring_.size(); }
    bool empty() const { return next_ == 0; }
    // The entry with that sequence number; throws when it has dropped out or is yet to come.
    const T& operator[](std::size_t seq) const {
        if (seq >= next_ || seq < first())
            throw std::out_of_range("history entry " + std::to_string(seq) + " is not kept (kept: " +
                                    std::to_string(first()) + ".." + std::to_string(next_) + ")");
        return ring_[seq % capacity_];
    }
    const T& back() const { return (*this)[next_ - 1]; }
    // Forgets everything and starts counting from zero again.
    void clear() {
        ring_.clear();
        next_ = 0;
    }
    std::size_t capacity() const { return capacity_; }
    // The kept entries, oldest first.
    std::vector<T> kept() const {
        std::vector<T> out;
        out.reserve(ring_.size());
        for (std::size_t s = first(); s < next_; ++s) out.push_back(ring_[s % capacity_]);
        return out;
    }

    // Iteration over the kept entries, oldest first.
    class const_iterator {
    public:
        const_iterator(const History* h, std::size_t seq) : h_(h), seq_(seq) {}
        const T& operator*() const { return (*h_)[seq_]; }
        const T* operator->() const { return &(*h_)[seq_]; }
        const_iterator& operator++() {
            ++seq_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return seq_ == o.seq_; }
        bool operator!=(const const_iterator& o) const { return seq_ != o.seq_; }

    private:
        const History* h_;
        std::size_t seq_;
    };
    const_iterator begin() const { return {this, first()}; }
    const_iterator end() const { return {this, next_}; }

private:
    std::size_t capacity_;
    std::vector<T> ring_;
    std::size_t next_ = 0;
};

}  // namespace engine
