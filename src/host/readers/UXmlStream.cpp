// Streamed XML parsing for the XLIFF and TMX readers, over expat: the file is handed over a
// chunk at a time, so memory does not grow with the file, and expat keeps open elements on a
// heap stack of its own, so no nesting depth can exhaust the call stack. Every fault becomes
// an EReadError naming the file, the line and the column, worded for the translator who has
// to mend the file.
#include "host/readers/UReaderInternals.h"

#include "platform/UText.h"

#include <expat.h>

#include <algorithm>
#include <exception>

namespace Ryvel::Host::Detail {
namespace {

constexpr int ChunkBytes = 1 << 16;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The encoding named by the XML declaration, with the offset of its value; empty when none.
std::string DeclaredEncoding(std::string_view aText, size_t& aValueOffset) {
  if (aText.substr(0, 5) != "<?xml")
    return {};
  const size_t end = aText.find("?>");
  if (end == std::string_view::npos)
    return {};
  const std::string_view decl = aText.substr(0, end);
  size_t pos = decl.find("encoding");
  if (pos == std::string_view::npos)
    return {};
  pos = decl.find_first_of("\"'", pos);
  if (pos == std::string_view::npos)
    return {};
  const size_t close = decl.find(decl[pos], pos + 1);
  if (close == std::string_view::npos)
    return {};
  aValueOffset = pos + 1;
  return std::string(decl.substr(pos + 1, close - pos - 1));
}

bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// What is wrong with the entity or character reference at the start of aText ('&'); empty
// when nothing is (the reference names an entity that was not declared).
std::string CheckReference(std::string_view aText) {
  size_t i = 1;
  const size_t limit = std::min<size_t>(aText.size(), 40);
  if (i < limit && aText[i] == '#') {
    ++i;
    const bool hex = i < limit && aText[i] == 'x';
    if (hex)
      ++i;
    const size_t digitsStart = i;
    uint64_t value = 0;
    while (i < limit && (hex ? std::isxdigit(static_cast<unsigned char>(aText[i]))
                             : std::isdigit(static_cast<unsigned char>(aText[i])))) {
      value = value * (hex ? 16 : 10) +
              static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(aText[i]))
                                        ? aText[i] - '0'
                                        : (std::tolower(aText[i]) - 'a' + 10));
      if (value > 0x10FFFF)
        value = 0x110000;
      ++i;
    }
    if (i == digitsStart || i >= limit || aText[i] != ';')
      return "malformed character reference (expected &#NNN; or &#xHHH;)";
    if (!IsXmlChar(static_cast<uint32_t>(value)))
      return "character reference '" + std::string(aText.substr(0, i + 1)) +
             "' names a character that XML does not allow";
    return {};
  }
  if (i >= limit || !IsNameStart(aText[i]))
    return "'&' that starts no entity reference (expected &amp; for a literal '&')";
  const size_t nameStart = i;
  while (i < limit && IsNameChar(aText[i]))
    ++i;
  if (i >= limit || aText[i] != ';')
    return "unterminated entity reference (expected ';' after '&" +
           std::string(aText.substr(nameStart, i - nameStart)) + "')";
  return {};
}

// "&name;" at the start of aText, or "&...;" when it cannot be read there.
std::string EntityReference(std::string_view aText) {
  size_t i = 1;
  while (i < aText.size() && i < 80 && IsNameChar(aText[i]))
    ++i;
  if (aText.empty() || aText[0] != '&' || i == 1)
    return "&...;";
  return std::string(aText.substr(0, i)) + ";";
}

std::string UnknownEntity(const std::string& aReference) {
  return "unknown entity '" + aReference +
         "' (expected &amp;, &lt;, &gt;, &quot;, &apos;, a character reference, or an entity "
         "declared in the file's own DOCTYPE)";
}

// Single-byte encodings that expat does not know itself come from the platform's converters;
// a byte the encoding does not define is invalid. Multi-byte encodings other than UTF-8 and
// UTF-16 are not offered: their bytes beyond ASCII are invalid and the file is reported.
int XMLCALL UnknownEncoding(void*, const XML_Char* aName, XML_Encoding* aInfo) {
  for (int b = 0; b < 256; ++b) {
    std::u16string wide;
    if (!Platform::ConvertFromCodePage(std::string(1, static_cast<char>(b)), aName, wide))
      return XML_STATUS_ERROR;
    const bool single = wide.size() == 1 && wide[0] != 0xFFFD && (wide[0] != 0x1A || b == 0x1A) &&
                        (wide[0] < 0xD800 || wide[0] > 0xDFFF);
    aInfo->map[b] = single ? static_cast<int>(wide[0]) : -1;
  }
  aInfo->data = nullptr;
  aInfo->convert = nullptr;
  aInfo->release = nullptr;
  return XML_STATUS_OK;
}

} // namespace

struct TXmlStream::TImpl {
  TImpl(TInputFile& aInput, IReadProgress* aProgress) : Input(aInput), Progress(aProgress) {}
  ~TImpl() {
    if (Parser)
      XML_ParserFree(Parser);
  }

  TXmlLocation Here() const {
    return {static_cast<uint64_t>(XML_GetCurrentLineNumber(Parser)),
            static_cast<uint64_t>(XML_GetCurrentColumnNumber(Parser)) + 1};
  }
  // The bytes of the file from the current event on, as far as expat still holds them.
  std::string_view Context() const {
    size_t offset = 0;
    const std::string_view all = Held(offset);
    return all.substr(offset);
  }
  // All the bytes expat still holds, and the offset of the current event in them.
  std::string_view Held(size_t& aOffset) const {
    int offset = 0, size = 0;
    const char* context = XML_GetInputContext(Parser, &offset, &size);
    if (!context || offset < 0 || offset > size)
      return {};
    aOffset = static_cast<size_t>(offset);
    return std::string_view(context, static_cast<size_t>(size));
  }
  // The reference whose '&' lies shortly before the current position, when expat reports a
  // fault inside one ("& " or "&name "); empty when there is none.
  std::string_view OpenReference(size_t& aDistance) const {
    if (Utf16)
      return {};
    size_t offset = 0;
    const std::string_view all = Held(offset);
    for (size_t back = 1; back <= 40 && back <= offset; ++back) {
      const char c = all[offset - back];
      if (c == '&') {
        aDistance = back;
        return all.substr(offset - back);
      }
      if (!IsNameChar(c) && c != '#')
        break;
    }
    return {};
  }
  // Ends the parse from inside a callback; Parse rethrows the exception.
  void Abort(std::exception_ptr aFailure) {
    if (!Failure)
      Failure = std::move(aFailure);
    XML_StopParser(Parser, XML_FALSE);
  }

  void Start();
  [[noreturn]] void RaiseParseError(bool aAtEnd) const;
  [[noreturn]] void FailAt(const TXmlLocation& aWhere, const std::string& aWhat) const {
    throw EReadError(Input.Name(), aWhere.Line, aWhere.Column, aWhat);
  }

  static void XMLCALL OnStart(void* aSelf, const XML_Char* aName, const XML_Char** aAttributes);
  static void XMLCALL OnEnd(void* aSelf, const XML_Char* aName);
  static void XMLCALL OnText(void* aSelf, const XML_Char* aText, int aLength);
  static void XMLCALL OnSkippedEntity(void* aSelf, const XML_Char* aName, int aParameterEntity);
  static int XMLCALL OnExternalEntity(XML_Parser aParser, const XML_Char*, const XML_Char*,
                                      const XML_Char* aSystemId, const XML_Char*);

  TInputFile& Input;
  IReadProgress* Progress;
  XML_Parser Parser = nullptr;
  IXmlHandler* Handler = nullptr;
  std::exception_ptr Failure;
  std::vector<const char*> Attributes;
  uint64_t OpenElements = 0;
  bool SeenRoot = false;
  bool Utf16 = false;        // context bytes are UTF-16 and cannot be read as text
  std::string Encoding;      // as declared; empty: UTF-8
  TXmlLocation EncodingAt{}; // where the declaration names it
};

void TXmlStream::TImpl::Start() {
  const std::string_view head = Input.Head();
  auto starts = [&](std::string_view p) { return head.substr(0, p.size()) == p; };
  if (starts(std::string_view("\xFF\xFE\0\0", 4)) || starts(std::string_view("\0\0\xFE\xFF", 4)))
    FailAt({1, 1}, "the file is UTF-32, which is not read; save it as UTF-8 or UTF-16");
  Utf16 = starts("\xFF\xFE") || starts("\xFE\xFF") || starts(std::string_view("<\0", 2)) ||
          starts(std::string_view("\0<", 2));
  const std::string_view text = starts("\xEF\xBB\xBF") ? head.substr(3) : head;
  size_t valueOffset = 0;
  if (!Utf16) {
    Encoding = DeclaredEncoding(text, valueOffset);
    LocateOffset(text, valueOffset, EncodingAt.Line, EncodingAt.Column);
  } else {
    // The declaration's name only, for messages: the markup is ASCII, so dropping the zero
    // bytes (and the byte order mark) leaves it readable.
    std::string narrow(head.substr(starts("<") || starts(std::string_view("\0<", 2)) ? 0 : 2));
    narrow.erase(std::remove(narrow.begin(), narrow.end(), '\0'), narrow.end());
    Encoding = DeclaredEncoding(narrow, valueOffset);
  }
  const std::string lower = Lower(Encoding);
  // expat knows the standard name only; "utf8" is common enough to accept.
  Parser = XML_ParserCreate(lower == "utf8" ? "UTF-8" : nullptr);
  if (!Parser)
    throw std::bad_alloc();
  XML_SetUserData(Parser, this);
  XML_SetElementHandler(Parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(Parser, OnText);
  XML_SetSkippedEntityHandler(Parser, OnSkippedEntity);
  XML_SetExternalEntityRefHandler(Parser, OnExternalEntity);
  XML_SetUnknownEncodingHandler(Parser, UnknownEncoding, nullptr);
  XML_SetParamEntityParsing(Parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

void XMLCALL TXmlStream::TImpl::OnStart(void* aSelf, const XML_Char* aName,
                                        const XML_Char** aAttributes) {
  auto* self = static_cast<TImpl*>(aSelf);
  try {
    self->SeenRoot = true;
    ++self->OpenElements;
    // Only the attributes written in the tag: defaults from a DTD are not the file's text.
    const int specified = XML_GetSpecifiedAttributeCount(self->Parser);
    self->Attributes.assign(aAttributes, aAttributes + std::max(specified, 0));
    self->Attributes.push_back(nullptr);
    self->Handler->StartElement(aName, self->Attributes.data());
  } catch (...) {
    self->Abort(std::current_exception());
  }
}

void XMLCALL TXmlStream::TImpl::OnEnd(void* aSelf, const XML_Char* aName) {
  auto* self = static_cast<TImpl*>(aSelf);
  try {
    --self->OpenElements;
    self->Handler->EndElement(aName);
  } catch (...) {
    self->Abort(std::current_exception());
  }
}

void XMLCALL TXmlStream::TImpl::OnText(void* aSelf, const XML_Char* aText, int aLength) {
  auto* self = static_cast<TImpl*>(aSelf);
  try {
    self->Handler->Text(std::string_view(aText, static_cast<size_t>(aLength)));
  } catch (...) {
    self->Abort(std::current_exception());
  }
}

// Called for a reference to an entity that an external DTD might declare: that DTD is not
// read, so the reference cannot be resolved, and its text must not reach the check.
void XMLCALL TXmlStream::TImpl::OnSkippedEntity(void* aSelf, const XML_Char* aName, int) {
  auto* self = static_cast<TImpl*>(aSelf);
  try {
    self->FailAt(self->Here(),
                 UnknownEntity("&" + std::string(aName) + ";") + "; external DTDs are not read");
  } catch (...) {
    self->Abort(std::current_exception());
  }
}

int XMLCALL TXmlStream::TImpl::OnExternalEntity(XML_Parser aParser, const XML_Char*,
                                                const XML_Char*, const XML_Char* aSystemId,
                                                const XML_Char*) {
  auto* self = static_cast<TImpl*>(XML_GetUserData(aParser));
  try {
    self->FailAt(self->Here(), std::string("a reference to the external entity '") +
                                   (aSystemId ? aSystemId : "") +
                                   "', which is not read (the file must hold all its text)");
  } catch (...) {
    self->Failure = std::current_exception();
  }
  return XML_STATUS_ERROR;
}

void TXmlStream::TImpl::RaiseParseError(bool aAtEnd) const {
  if (Failure)
    std::rethrow_exception(Failure);
  const XML_Error code = XML_GetErrorCode(Parser);
  const TXmlLocation here = Here();
  const std::string_view context = Utf16 ? std::string_view() : Context();
  const std::string encoding = Encoding.empty() ? std::string("UTF-8") : Encoding;
  const std::string expat = XML_ErrorString(code) ? XML_ErrorString(code) : "error";
  switch (code) {
  case XML_ERROR_INCORRECT_ENCODING:
    FailAt(EncodingAt.Line ? EncodingAt : here,
           "the XML declaration names the encoding '" + Encoding +
               "', but the file is not in it (a UTF-16 file starts with a byte order mark; "
               "an 8-bit file names its own encoding, such as encoding=\"UTF-8\")");
  case XML_ERROR_UNKNOWN_ENCODING:
    FailAt(EncodingAt.Line ? EncodingAt : here,
           "unknown encoding '" + Encoding +
               "' in the XML declaration (expected UTF-8, UTF-16 or a single-byte code page "
               "such as windows-1251)");
  case XML_ERROR_UNDEFINED_ENTITY:
    FailAt(here, UnknownEntity(EntityReference(context)));
  case XML_ERROR_NO_ELEMENTS:
  case XML_ERROR_UNCLOSED_TOKEN:
  case XML_ERROR_UNCLOSED_CDATA_SECTION:
  case XML_ERROR_PARTIAL_CHAR:
    if (aAtEnd || code == XML_ERROR_NO_ELEMENTS)
      FailAt(here, !SeenRoot          ? "unexpected end of file: there is no root element"
                   : OpenElements > 0 ? "unexpected end of file: an element is not closed"
                   : code == XML_ERROR_UNCLOSED_CDATA_SECTION
                       ? "unexpected end of file: a CDATA section is not closed"
                       : "unexpected end of file: " + expat);
    break;
  case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
    FailAt(here, context.size() > 1 && context[0] == '<' && IsNameStart(context[1])
                     ? "a second root element (an XML file has exactly one)"
                     : "text after the end of the root element");
  default:
    break;
  }
  size_t distance = 0;
  if (const std::string_view reference = OpenReference(distance); !reference.empty()) {
    const std::string what = CheckReference(reference);
    if (!what.empty() && here.Column > distance)
      FailAt({here.Line, here.Column - distance}, what);
  }
  if (!context.empty()) {
    const auto c = static_cast<unsigned char>(context[0]);
    if (c == '&') {
      const std::string what = CheckReference(context);
      if (!what.empty())
        FailAt(here, what);
    }
    if (code == XML_ERROR_INVALID_TOKEN || code == XML_ERROR_PARTIAL_CHAR) {
      if (c == 0)
        FailAt(here, "a NUL byte, which XML does not allow (a UTF-16 file without its byte "
                     "order mark?)");
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
        static const char hex[] = "0123456789ABCDEF";
        FailAt(here, std::string("the control character U+00") + hex[c >> 4] + hex[c & 15] +
                         ", which XML does not allow (write it as <cp hex=\"...\"/> in XLIFF 2)");
      }
      if (c >= 0x80)
        FailAt(here, Lower(encoding) == "utf-8" || Lower(encoding) == "utf8"
                         ? "invalid UTF-8 byte sequence (the file does not match its declared "
                           "encoding)"
                         : "a byte that is not a character of the encoding '" + encoding +
                               "' the file declares");
    }
  }
  FailAt(here, "malformed XML: " + expat);
}

TXmlStream::TXmlStream(TInputFile& aInput, IReadProgress* aProgress)
    : FImpl(std::make_unique<TImpl>(aInput, aProgress)) {}

TXmlStream::~TXmlStream() = default;

void TXmlStream::Parse(IXmlHandler& aHandler) {
  TImpl& d = *FImpl;
  d.Start();
  d.Handler = &aHandler;
  if (d.Progress)
    d.Progress->Started(d.Input.Name(), d.Input.Size());
  uint64_t done = 0;
  while (true) {
    void* buffer = XML_GetBuffer(d.Parser, ChunkBytes);
    if (!buffer)
      throw std::bad_alloc();
    const size_t got = d.Input.Read(static_cast<char*>(buffer), ChunkBytes);
    const bool last = got == 0;
    if (XML_ParseBuffer(d.Parser, static_cast<int>(got), last ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK)
      d.RaiseParseError(last);
    if (d.Failure)
      std::rethrow_exception(d.Failure);
    if (last)
      break;
    done += got;
    if (d.Progress)
      d.Progress->Advanced(done);
  }
  if (d.Progress)
    d.Progress->Finished();
}

TXmlLocation TXmlStream::Location() const { return FImpl->Here(); }

const std::string& TXmlStream::FileName() const { return FImpl->Input.Name(); }

void TXmlStream::Fail(const TXmlLocation& aWhere, const std::string& aWhat) const {
  FImpl->FailAt(aWhere, aWhat);
}

void LocateOffset(std::string_view aText, size_t aOffset, uint64_t& aLine, uint64_t& aColumn) {
  aOffset = std::min(aOffset, aText.size());
  aLine = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < aOffset; ++i) {
    if (aText[i] == '\n') {
      ++aLine;
      lineStart = i + 1;
    }
  }
  aColumn = 1 + Platform::Utf8CodePointCount(aText.substr(lineStart, aOffset - lineStart));
}

std::string_view LocalName(std::string_view aName) {
  const size_t colon = aName.rfind(':');
  return colon == std::string_view::npos ? aName : aName.substr(colon + 1);
}

const char* Attribute(TXmlAttributes aAttributes, std::string_view aName) {
  for (TXmlAttributes a = aAttributes; a && *a; a += 2)
    if (aName == a[0])
      return a[1];
  return nullptr;
}

const char* AttributeValue(TXmlAttributes aAttributes, std::string_view aLocalName) {
  for (TXmlAttributes a = aAttributes; a && *a; a += 2)
    if (LocalName(a[0]) == aLocalName)
      return a[1];
  return nullptr;
}

} // namespace Ryvel::Host::Detail
