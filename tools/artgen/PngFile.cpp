#include "PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

std::string PngFile::Save(const std::filesystem::path& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return "pixel buffer does not match its size";
    // SDL only reads from the buffer while saving, the const_cast never leads to a write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return SDL_GetError();
    std::string error;
    if (IMG_SavePNG(surface, path.string().c_str()) != 0) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return error;
}
