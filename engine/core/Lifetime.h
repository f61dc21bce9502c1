#pragma once

#include <memory>

namespace engine {

// Base of everything a checked reference can point at. The token lives exactly as long as the
// thing itself is alive in the world; `Ref` watches it, so a destroyed object reads as empty
// instead of dangling.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() = default;

  std::weak_ptr<const void> token() const { return token_; }
  bool alive() const { return token_ != nullptr; }

 protected:
  // Called by the world when the thing is really destroyed (end of frame).
  void ExpireToken() { token_.reset(); }

 private:
  std::shared_ptr<const void> token_;
};

}  // namespace engine
