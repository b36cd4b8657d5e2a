#include "setup/rates_xml.h"

#include <windows.h>

#include <shlwapi.h>
#include <xmllite.h>

#include <memory>
#include <optional>

#include "ui/system_library.h"
#include "ui/text.h"

namespace quib::setup {

namespace {

// The root element of the file, and the "Cube" elements that carry the day and its rates.
constexpr wchar_t envelopeNamespace[] = L"http://www.gesmes.org/xml/2002-08-01";
constexpr wchar_t ratesNamespace[] = L"http://www.ecb.int/vocabulary/2002-08-01/eurofxref";
// The file nests three levels below its root.
constexpr LONG_PTR deepestElement = 8;

struct Released {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using Owned = std::unique_ptr<Interface, Released>;

// MinGW has XmlLite's header but no import library: CreateXmlReader is looked up in
// xmllite.dll from the system folder, loaded at the first file read.
decltype(&CreateXmlReader) createXmlReader() {
    static const auto create = [] {
        const HMODULE library = ui::loadSystemLibrary(L"xmllite.dll");
        return library ? reinterpret_cast<decltype(&CreateXmlReader)>(
                             reinterpret_cast<void (*)()>(GetProcAddress(library, "CreateXmlReader")))
                       : nullptr;
    }();
    if (!create) throw RatesError(RatesFault::SystemLibrary, "xmllite.dll");
    return create;
}

std::wstring text(HRESULT (STDMETHODCALLTYPE IXmlReader::*get)(LPCWSTR*, UINT*), IXmlReader& reader) {
    LPCWSTR value = nullptr;
    UINT length = 0;
    if (FAILED((reader.*get)(&value, &length)) || !value) return {};
    return std::wstring(value, length);
}

// An attribute of the element the reader is on, in no namespace.
std::optional<std::wstring> attribute(IXmlReader& reader, const wchar_t* name) {
    std::optional<std::wstring> value;
    if (reader.MoveToAttributeByName(name, L"") == S_OK) value = text(&IXmlReader::GetValue, reader);
    reader.MoveToElement();
    return value;
}

}  // namespace

RatesFileText readRatesFile(const std::string& bytes) {
    checkAnswerSize(bytes.size());
    const RatesError notTheFile(RatesFault::NotTheFile);
    IXmlReader* made = nullptr;
    if (FAILED(createXmlReader()(__uuidof(IXmlReader), reinterpret_cast<void**>(&made), nullptr)))
        throw RatesError(RatesFault::SystemLibrary, "xmllite.dll");
    const Owned<IXmlReader> reader(made);
    const Owned<IStream> input(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!input) throw std::bad_alloc();
    // No document type declaration, hence no entity but the five of XML itself, and no
    // resolver for anything outside the file.
    if (FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
        FAILED(reader->SetProperty(XmlReaderProperty_XmlResolver, 0)) ||
        FAILED(reader->SetProperty(XmlReaderProperty_MaxElementDepth, deepestElement)) ||
        FAILED(reader->SetInput(input.get())))
        throw notTheFile;

    RatesFileText file;
    bool inRoot = false;
    int days = 0;
    bool inDay = false;
    UINT dayDepth = 0;
    XmlNodeType node = XmlNodeType_None;
    HRESULT read = S_OK;
    std::size_t nodes = 0;
    while ((read = reader->Read(&node)) == S_OK) {
        // Every node takes at least one character of the file: a reader that reports more
        // nodes goes round in circles, as Wine's does on blanks at the end of a file cut short.
        if (++nodes > bytes.size()) throw notTheFile;
        if (node == XmlNodeType_DocumentType) throw notTheFile;
        UINT depth = 0;
        reader->GetDepth(&depth);
        if (node == XmlNodeType_EndElement && inDay && depth == dayDepth) inDay = false;
        if (node != XmlNodeType_Element) continue;
        const std::wstring name = text(&IXmlReader::GetLocalName, *reader);
        const std::wstring space = text(&IXmlReader::GetNamespaceUri, *reader);
        if (!inRoot) {
            if (name != L"Envelope" || space != envelopeNamespace) throw notTheFile;
            inRoot = true;
            continue;
        }
        if (name != L"Cube" || space != ratesNamespace) continue;
        if (const auto time = attribute(*reader, L"time")) {
            if (++days > 1) throw notTheFile;
            file.time = ui::narrow(*time);
            inDay = !reader->IsEmptyElement();
            dayDepth = depth;
            continue;
        }
        if (!inDay || depth != dayDepth + 1) continue;
        const auto currency = attribute(*reader, L"currency");
        const auto rate = attribute(*reader, L"rate");
        if (!currency || !rate) continue;
        for (std::size_t i = 0; i < FloatingCurrencies.size(); ++i) {
            if (ui::narrow(*currency) != FloatingCurrencies[i].code) continue;
            if (file.rates[i]) throw notTheFile;
            file.rates[i] = ui::narrow(*rate);
        }
    }
    // Anything but the end of a whole document: a syntax error, a declaration refused, a
    // file cut short.
    if (read != S_FALSE || !inRoot || days != 1) throw notTheFile;
    return file;
}

}  // namespace quib::setup
