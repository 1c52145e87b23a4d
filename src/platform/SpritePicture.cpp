/*
 * Swaps the held picture and tells the owner's transform, but only when the new pointer differs
 * from the old.
 */
#include "platform/SpritePicture.h"

#include "platform/Component.h"
#include "platform/Transform.h"

namespace engine {

SpritePicture& SpritePicture::operator=(std::shared_ptr<const Sprite> picture) {
    if (picture == picture_) return *this;
    picture_ = std::move(picture);
    owner_.transform().NoteDrawingChanged();
    return *this;
}

} // namespace engine
