#include "runtime/win32/pictures.h"

#include "runtime/win32/ole32.h"

#include <wincodec.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace rudizer {

namespace {

// Windows' imaging codecs, named here rather than through their import library, so that the
// program loads them only when it first decodes a picture, not at its start.
constexpr CLSID kImagingFactory = {
    0xcacaf262, 0x9370, 0x4615, {0xa1, 0x3b, 0x9f, 0x55, 0x39, 0xda, 0x4c, 0x0a}};
constexpr IID kImagingFactoryInterface = {
    0xec5ec8a9, 0xc395, 0x4314, {0x9c, 0x77, 0x54, 0xd7, 0xa9, 0x35, 0xff, 0x70}};
constexpr GUID kPixelFormat32bppBGR = {
    0x6fddc324, 0x4e03, 0x4bfe, {0xb1, 0x85, 0x3d, 0x77, 0x76, 0x8d, 0xc9, 0x0e}};

// The one owner of a COM interface pointer.
template <class T>
class Com {
public:
    Com() = default;
    ~Com() {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }

private:
    T* p_ = nullptr;
};

// A top-down 32-bit DIB section of the given size; bits receives its pixels.
HBITMAP MakeDib(int width, int height, void** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

std::wstring ResourceName(std::string_view path) {
    std::wstring name;
    for (char c : path) {
        name +=
            (c == '/' || c == '.') ? L'_' : static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return name;
}

// XPM as the pictures' generator writes it: "width height colours 1", one line a colour
// ("c #rrggbb" or "c None"), then one line a row, one character a pixel.
Icon::Icon(const char* const* xpm) {
    if (xpm == nullptr) {
        return;
    }
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        perPixel != 1 || width <= 0 || height <= 0) {
        return;
    }
    std::map<char, std::uint32_t> palette;  // 0xAARRGGBB
    for (int i = 1; i <= colours; ++i) {
        const char* line = xpm[i];
        unsigned rgb = 0;
        const char* c = std::strstr(line + 1, "c ");
        palette[line[0]] =
            (c != nullptr && std::sscanf(c + 2, "#%6x", &rgb) == 1) ? (0xFF000000u | rgb) : 0u;
    }
    void* bits = nullptr;
    HBITMAP colour = MakeDib(width, height, &bits);
    // The mask is all zero: the colour image's alpha says what is transparent.
    std::vector<BYTE> maskBits(static_cast<std::size_t>((width + 15) / 16 * 2 * height), 0);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
    if (colour != nullptr && mask != nullptr) {
        auto* pixels = static_cast<std::uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
            const char* row = xpm[1 + colours + y];
            for (int x = 0; x < width; ++x) {
                pixels[y * width + x] = palette[row[x]];
            }
        }
        ICONINFO info{TRUE, 0, 0, mask, colour};
        icon_ = CreateIconIndirect(&info);
    }
    if (colour != nullptr) {
        DeleteObject(colour);
    }
    if (mask != nullptr) {
        DeleteObject(mask);
    }
}

Icon::~Icon() {
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
}

Picture::Picture(std::string_view path) {
    if (path.empty()) {
        return;
    }
    HRSRC found = FindResourceW(nullptr, ResourceName(path).c_str(), MAKEINTRESOURCEW(10));
    HGLOBAL loaded = found != nullptr ? LoadResource(nullptr, found) : nullptr;
    auto* data = loaded != nullptr ? static_cast<BYTE*>(LockResource(loaded)) : nullptr;
    if (data == nullptr) {
        return;
    }
    // Windows' imaging codecs are COM objects. COM is loaded and started for the decoding alone,
    // and only when a window with a picture opens.
    const Ole32 ole32;
    if (!ole32.Loaded()) {
        return;
    }
    const bool com = SUCCEEDED(ole32.initialize(nullptr, COINIT_APARTMENTTHREADED));
    Decode(ole32, data, SizeofResource(nullptr, found));
    if (com) {
        ole32.uninitialize();
    }
}

void Picture::Decode(const Ole32& ole32, BYTE* data, DWORD size) {
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(ole32.createInstance(kImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    kImagingFactoryInterface,
                                    reinterpret_cast<void**>(factory.Out()))) ||
        FAILED(factory->CreateStream(stream.Out())) ||
        FAILED(stream->InitializeFromMemory(data, size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(factory->CreateFormatConverter(converter.Out())) ||
        FAILED(converter->Initialize(frame.Get(), kPixelFormat32bppBGR, WICBitmapDitherTypeNone,
                                     nullptr, 0, WICBitmapPaletteTypeCustom)) ||
        FAILED(converter->GetSize(&width, &height))) {
        return;
    }
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(static_cast<int>(width), static_cast<int>(height), &bits);
    if (bitmap == nullptr) {
        return;
    }
    if (FAILED(converter->CopyPixels(nullptr, width * 4, width * height * 4,
                                     static_cast<BYTE*>(bits)))) {
        DeleteObject(bitmap);
        return;
    }
    bitmap_ = bitmap;
    size_ = {static_cast<LONG>(width), static_cast<LONG>(height)};
}

Picture::~Picture() {
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
    }
}

}  // namespace rudizer
