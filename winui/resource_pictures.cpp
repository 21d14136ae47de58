#include "winui/resource_pictures.h"

// windows.h comes before the system headers that build on it.
// clang-format off
#include <windows.h>
#include <initguid.h>
#include <wincodec.h>
// clang-format on

#include "winui/painted_window.h"

namespace winui {
namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer() {
        if (m_pointer) m_pointer->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface* operator->() const { return m_pointer; }
    Interface* get() const { return m_pointer; }
    Interface** out() { return &m_pointer; }
    void** outVoid() { return reinterpret_cast<void**>(&m_pointer); }

private:
    Interface* m_pointer = nullptr;
};

// COM for the calls of one load, on a thread that may already have it in either model.
class ComScope {
public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(m_result)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_result;
};

// The bytes of a resource of the program, which live as long as the program; empty when missing.
std::span<const BYTE> resourceBytes(HINSTANCE instance, const wchar_t* name) {
    HRSRC found = FindResourceW(instance, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    return {static_cast<const BYTE*>(bytes), SizeofResource(instance, found)};
}

// The first frame of the PNG of bytes.
bool decodeFrame(IWICImagingFactory& factory, std::span<const BYTE> bytes,
                 ComPointer<IWICBitmapFrameDecode>& frame) {
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapDecoder> decoder;
    return SUCCEEDED(factory.CreateStream(stream.out())) &&
           SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                                  static_cast<DWORD>(bytes.size()))) &&
           SUCCEEDED(factory.CreateDecoderFromStream(
               stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) &&
           SUCCEEDED(decoder->GetFrame(0, frame.out()));
}

// Which of the picture's sizes to draw size from: the first at least as wide, else the last.
std::span<const BYTE> nearestSource(HINSTANCE instance, const ResourcePicture& picture, SIZE size) {
    std::span<const BYTE> chosen;
    LONG width = picture.logical.cx;
    for (const wchar_t* name : picture.sizes) {
        chosen = resourceBytes(instance, name);
        if (width >= size.cx) break;
        width *= 2;
    }
    return chosen;
}

}  // namespace

HBITMAP loadResourcePicture(HINSTANCE instance, const ResourcePicture& picture, SIZE size) {
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    const std::span<const BYTE> png = nearestSource(instance, picture, size);
    if (png.empty()) return nullptr;
    ComScope com;
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> premultiplied;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, factory.outVoid())) ||
        !decodeFrame(*factory.get(), png, frame) ||
        FAILED(factory->CreateFormatConverter(premultiplied.out())) ||
        FAILED(premultiplied->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                         WICBitmapDitherTypeNone, nullptr, 0,
                                         WICBitmapPaletteTypeCustom)))
        return nullptr;
    // Scaled after the alpha is multiplied in, so that no colour of a clear pixel bleeds in.
    IWICBitmapSource* source = premultiplied.get();
    UINT width = 0;
    UINT height = 0;
    source->GetSize(&width, &height);
    ComPointer<IWICBitmapScaler> scaler;
    if (width != static_cast<UINT>(size.cx) || height != static_cast<UINT>(size.cy)) {
        if (FAILED(factory->CreateBitmapScaler(scaler.out())) ||
            FAILED(scaler->Initialize(source, static_cast<UINT>(size.cx),
                                      static_cast<UINT>(size.cy), WICBitmapInterpolationModeFant)))
            return nullptr;
        source = scaler.get();
    }

    void* bits = nullptr;
    HBITMAP bitmap = createPixelBitmap(size, &bits);
    if (!bitmap) return nullptr;
    const UINT stride = static_cast<UINT>(size.cx) * 4;
    if (FAILED(source->CopyPixels(nullptr, stride, stride * static_cast<UINT>(size.cy),
                                  static_cast<BYTE*>(bits)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

HICON loadResourceIcon(HINSTANCE instance, const wchar_t* name, int size) {
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace winui
