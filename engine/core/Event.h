#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

// A multicast event: a list of handlers called in the order added. Handlers may add or remove
// handlers (themselves included) while the event is raised: a raise calls each handler that was
// present when it began exactly once, in order, except those removed before their turn; handlers
// added during a raise wait for the next one. A handler bound to an owner is skipped and dropped
// once the owner is destroyed.
template <class... Args>
class Event {
 public:
  using HandlerId = uint64_t;
  using Fn = std::function<void(Args...)>;

  HandlerId Add(Fn fn) { return AddImpl(std::move(fn), {}, false); }
  HandlerId Add(const Lifetime& owner, Fn fn) { return AddImpl(std::move(fn), owner.token(), true); }

  // False when no such handler is registered.
  bool Remove(HandlerId id) {
    for (auto& h : handlers_) {
      if (h.id == id && !h.removed) {
        h.removed = true;
        if (raising_ == 0) Compact();
        return true;
      }
    }
    return false;
  }

  void Raise(Args... args) {
    ++raising_;
    // Index loop over the count at the start: handlers appended during the raise are not called,
    // and removal only marks entries until the outermost raise ends.
    const size_t count = handlers_.size();
    for (size_t i = 0; i < count; ++i) {
      if (handlers_[i].removed) continue;
      if (handlers_[i].owned && handlers_[i].owner.expired()) {
        handlers_[i].removed = true;
        continue;
      }
      std::shared_ptr<Fn> fn = handlers_[i].fn;  // keeps the callable alive if it removes itself
      (*fn)(args...);
    }
    if (--raising_ == 0) Compact();
  }

  size_t size() const {
    return static_cast<size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.removed; }));
  }
  void Clear() {
    for (auto& h : handlers_) h.removed = true;
    if (raising_ == 0) Compact();
  }

 private:
  struct Handler {
    HandlerId id;
    std::shared_ptr<Fn> fn;
    std::weak_ptr<const void> owner;
    bool owned;
    bool removed;
  };

  HandlerId AddImpl(Fn fn, std::weak_ptr<const void> owner, bool owned) {
    const HandlerId id = nextId_++;
    handlers_.push_back({id, std::make_shared<Fn>(std::move(fn)), std::move(owner), owned, false});
    return id;
  }
  void Compact() {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
                    handlers_.end());
  }

  std::vector<Handler> handlers_;
  HandlerId nextId_ = 1;
  int raising_ = 0;
};

}  // namespace engine
