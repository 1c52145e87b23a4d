#pragma once
// The picture a sprite renderer draws. It reads as the shared pointer it holds; setting another
// one tells the renderer's transform that its drawing changed, so that a frame may pass over a
// still branch of the scene without looking at each of its pictures.

#include <memory>

#include "platform/Sprite.h"

namespace engine {

class Component;

class SpritePicture {
public:
    explicit SpritePicture(const Component& owner) : owner_(owner) {}
    SpritePicture(const SpritePicture&) = delete;
    SpritePicture& operator=(const SpritePicture& other) { return *this = other.picture_; }
    SpritePicture& operator=(std::shared_ptr<const Sprite> picture);
    SpritePicture& operator=(std::nullptr_t) { return *this = std::shared_ptr<const Sprite>(); }

    operator const std::shared_ptr<const Sprite>&() const { return picture_; }
    const std::shared_ptr<const Sprite>& shared() const { return picture_; }
    const Sprite* get() const { return picture_.get(); }
    const Sprite* operator->() const { return picture_.get(); }
    const Sprite& operator*() const { return *picture_; }
    explicit operator bool() const { return picture_ != nullptr; }
    bool operator==(const SpritePicture& other) const { return picture_ == other.picture_; }
    bool operator==(const std::shared_ptr<const Sprite>& other) const { return picture_ == other; }
    bool operator==(std::nullptr_t) const { return picture_ == nullptr; }

private:
    const Component& owner_;
    std::shared_ptr<const Sprite> picture_;
};

} // namespace engine
