#include "platform/sdl/ScaledPieces.h"

#include <algorithm>
#include <utility>

namespace brixelo::platform {

namespace {

// Left out only when it saves drawing at least this share of the piece.
constexpr int kWorthLeavingOut = 8; // one eighth

// The transparent run of `row` around column `middle`: [left, right).
std::pair<int, int> ClearRun(const uint8_t* row, int width, int middle) {
    int left = middle;
    while (left > 0 && row[left - 1] == 0)
        --left;
    int right = middle + 1;
    while (right < width && row[right] == 0)
        ++right;
    return {left, right};
}

} // namespace

rt::RectInt ScaledPieces::ClearMiddle(const std::vector<uint8_t>& alpha, int width, int height) {
    const int middleX = width / 2;
    const int middleY = height / 2;
    const auto row = [&](int y) { return alpha.data() + static_cast<ptrdiff_t>(y) * width; };
    if (width <= 0 || height <= 0 || row(middleY)[middleX] != 0) return {};
    // Plain variables, not a structured binding: Clang 14 cannot capture those in the lambda below.
    const auto middleRun = ClearRun(row(middleY), width, middleX);
    int left = middleRun.first;
    int right = middleRun.second;
    int top = middleY;
    int bottom = middleY + 1;
    // Grow by a row above or below while the rectangle's area does not shrink.
    const auto tryRow = [&](int y) {
        if (y < 0 || y >= height || row(y)[middleX] != 0) return false;
        const auto [rowLeft, rowRight] = ClearRun(row(y), width, middleX);
        const int newLeft = std::max(left, rowLeft);
        const int newRight = std::min(right, rowRight);
        if ((newRight - newLeft) * (bottom - top + 1) < (right - left) * (bottom - top)) return false;
        left = newLeft;
        right = newRight;
        if (y < top)
            top = y;
        else
            bottom = y + 1;
        return true;
    };
    for (bool grew = true; grew;) {
        const bool up = tryRow(top - 1);
        const bool down = tryRow(bottom);
        grew = up || down;
    }
    const rt::RectInt clear{left, top, right - left, bottom - top};
    const long long share = static_cast<long long>(clear.width) * clear.height * kWorthLeavingOut;
    return share >= static_cast<long long>(width) * height ? clear : rt::RectInt{};
}

ScaledPieces::Scaled ScaledPieces::Get(const std::shared_ptr<rt::Texture>& texture, rt::RectInt source,
                                       int width, int height, rt::Vec2 screen, bool canvasBlends) {
    if (!texture || !Suits(width, height, screen) || source.width <= 0 || source.height <= 0) return {};
    const Key key{texture.get(), source.x, source.y, source.width, source.height, width, height};
    auto found = pieces_.find(key);
    if (found != pieces_.end() && found->second.version == texture->Version() &&
        !found->second.texture.owner_before(texture) && !texture.owner_before(found->second.texture)) {
        Piece& kept = found->second;
        if (!kept.scaled && !canvasBlends && kept.picture) Upload(kept, kept.picture->pixels, width, height);
        return Answer(kept);
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (found == pieces_.end() && (pieces_.size() >= kMaxPieces || pixelCount_ + pixels > kMaxPixels)) {
        pieces_.clear();
        pixelCount_ = 0;
    }
    if (found == pieces_.end()) pixelCount_ += pixels;
    Piece& piece = pieces_[key];
    piece = {texture, texture->Version(), nullptr, false, {}, false, 0, nullptr};
    Scale(*texture, source, width, height, piece, canvasBlends);
    return Answer(piece);
}

ScaledPieces::Scaled ScaledPieces::Answer(const Piece& piece) {
    return {piece.scaled.get(), piece.opaque, piece.clear, piece.uniform, piece.pixel, piece.picture.get()};
}

void ScaledPieces::Scale(const rt::Texture& texture, rt::RectInt source, int width, int height, Piece& piece,
                         bool canvasBlends) {
    // Built for this piece alone: an overlay's pixels would otherwise stay held after it is made.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<uint8_t> alpha(pixels.size());
    piece.opaque = true;
    for (int y = 0; y < height; ++y) {
        // The centre of each target pixel picks its texel; the model's rows run bottom-up.
        const int fromTop = source.y + (2 * y + 1) * source.height / (2 * height);
        const int modelRow = texture.Height() - 1 - fromTop;
        for (int x = 0; x < width; ++x) {
            const rt::Color32 c =
                texture.GetPixel(source.x + (2 * x + 1) * source.width / (2 * width), modelRow);
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            pixels[at] = uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b};
            alpha[at] = c.a;
            piece.opaque = piece.opaque && c.a == 255;
        }
    }
    piece.clear = piece.opaque ? rt::RectInt{} : ClearMiddle(alpha, width, height);
    piece.pixel = pixels.front();
    piece.uniform = std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p == piece.pixel; });
    // Blended onto the canvas, every piece is drawn from its pixels: SDL's blit onto a window's picture
    // without alpha goes pixel by pixel through its general path, even for an untinted opaque tile.
    if (!canvasBlends) {
        Upload(piece, pixels, width, height);
        return;
    }
    piece.picture =
        std::make_unique<CanvasPicture>(piece.opaque ? CanvasPicture::Opaque(std::move(pixels), width)
                                                     : CanvasPicture::Of(std::move(pixels), width));
}

void ScaledPieces::Upload(Piece& piece, const std::vector<uint32_t>& pixels, int width, int height) {
    piece.scaled.reset(
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (piece.scaled)
        SDL_UpdateTexture(piece.scaled.get(), nullptr, pixels.data(),
                          width * static_cast<int>(sizeof(uint32_t)));
}

} // namespace brixelo::platform
