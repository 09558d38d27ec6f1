// Pictures decoded by the platform's own decoders (Windows Imaging Component), and drawn.
#include "images.h"

#include "common/window/window.h"
#include "layer.h"
#include "wide_text.h"

namespace common {
namespace {

// A COM interface let go at the end of its scope.
template <typename Interface>
class Held {
public:
    // Releases only a pointer some out() call filled; one left empty by a failed call is skipped.
    ~Held() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    Interface** out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// Made once on first call and kept for the program's life; a failed CoCreateInstance leaves null
// kept, which decode_picture_file checks.
IWICImagingFactory* decoders() {
    static IWICImagingFactory* factory = [] {
        IWICImagingFactory* made = nullptr;
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_IWICImagingFactory, reinterpret_cast<void**>(&made));
        return made;
    }();
    return factory;
}

// The largest frame: an icon file holds its sizes as frames.
UINT largest_frame(IWICBitmapDecoder* decoder) {
    // Frame 0 wins when none can be read, and ties keep the earlier frame. Example: 16x16, 32x32
    // and 48x48 frames give areas 256, 1024 and 2304, so 2.
    UINT frames = 0, best = 0, best_area = 0;
    decoder->GetFrameCount(&frames);
    for (UINT i = 0; i < frames; ++i) {
        Held<IWICBitmapFrameDecode> frame;
        UINT w = 0, h = 0;
        if (FAILED(decoder->GetFrame(i, frame.out())) || FAILED(frame->GetSize(&w, &h))) continue;
        if (w * h > best_area) best = i, best_area = w * h;
    }
    return best;
}

Picture decode(IWICBitmapDecoder* decoder) {
    Picture picture;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> converter;
    UINT w = 0, h = 0;
    // PBGRA is the premultiplied form AlphaBlend needs in draw_picture. The 32767 bound keeps w *
    // h * 4 in a UINT: 32767 * 32767 * 4 = 4294705156.
    if (FAILED(decoder->GetFrame(largest_frame(decoder), frame.out())) ||
        FAILED(decoders()->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&w, &h)) || w == 0 || h == 0 || w > 32767 || h > 32767) {
        return picture;
    }
    // Each value holds one pixel's B, G, R, A bytes, read as 0xAARRGGBB; the count is taken in
    // size_t.
    picture.pixels.resize(std::size_t(w) * h);
    if (FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4,
                                     reinterpret_cast<BYTE*>(picture.pixels.data())))) {
        // A failed copy leaves no pixels, and width and height stay unset.
        picture.pixels.clear();
        return picture;
    }
    picture.width = static_cast<int>(w);
    picture.height = static_cast<int>(h);
    // Any top byte below 0xFF makes draw_picture blend rather than copy.
    for (std::uint32_t pixel : picture.pixels) picture.has_alpha |= (pixel >> 24) != 0xFF;
    return picture;
}

}  // namespace

Picture decode_picture_file(const std::string& path) {
    // Starts COM before decoders() makes its COM factory.
    ensure_layer();
    if (decoders() == nullptr) return {};
    std::wstring wide = to_wide(path);
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    Held<IWICBitmapDecoder> decoder;
    if (FAILED(decoders()->CreateDecoderFromFilename(
            wide.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder.out())))
        return {};
    return decode(decoder.get());
}

ThreeDColours system_3d_colours() {
    const auto colour = [](int index) -> std::uint32_t {
        const COLORREF system = GetSysColor(index);  // 0x00BBGGRR
        // Reordered to the pixels' layout, opaque: red, 0x000000FF, becomes 0xFFFF0000.
        return 0xFF000000 | (GetRValue(system) << 16) | (GetGValue(system) << 8) |
               GetBValue(system);
    };
    return {colour(COLOR_3DSHADOW), colour(COLOR_3DFACE), colour(COLOR_3DLIGHT)};
}

HBITMAP make_dib(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

HBITMAP bitmap_of(const Picture& picture) {
    void* bits = nullptr;
    HBITMAP bitmap = make_dib(picture.width, picture.height, &bits);
    // Copied only when the DIB was made; rows go top first, as make_dib's negative height lays
    // them out.
    if (bitmap != nullptr && bits != nullptr)
        std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<std::uint32_t*>(bits));
    return bitmap;
}

void draw_picture(HDC dc, const Picture& picture, const RECT& target) {
    HDC source = CreateCompatibleDC(dc);
    HBITMAP bitmap = bitmap_of(picture);
    HGDIOBJ old = SelectObject(source, bitmap);
    const int w = target.right - target.left, h = target.bottom - target.top;
    if (picture.has_alpha) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // The whole picture is stretched over the target and blended by its premultiplied alpha.
        AlphaBlend(dc, target.left, target.top, w, h, source, 0, 0, picture.width, picture.height,
                   blend);
    } else {
        // The brush origin is reset after choosing HALFTONE, as that mode needs.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, target.left, target.top, w, h, source, 0, 0, picture.width, picture.height,
                   SRCCOPY);
    }
    // The old bitmap goes back first: a bitmap still selected into a DC cannot be deleted.
    SelectObject(source, old);
    DeleteObject(bitmap);
    DeleteDC(source);
}

HICON icon_of_image(int handle) {
    const Picture* picture = find_picture(handle);
    if (picture == nullptr) return nullptr;
    HBITMAP colour = bitmap_of(*picture);
    HBITMAP mask = CreateBitmap(picture->width, picture->height, 1, 1, nullptr);
    // Fields: an icon, hotspot 0,0, the one-bit mask, then the colour bitmap.
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here; the icon is the caller's
    // to destroy.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

}  // namespace common
