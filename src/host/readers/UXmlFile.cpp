// Loading an XML translation file: one buffer in memory, normalised to UTF-8, checked for
// byte sequences and entity references that pugixml would pass through silently, then
// parsed in place.
#include "host/readers/UReaderInternals.h"

#include "platform/UText.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace Ryvel::Host::Detail {
namespace {

// Four MiB (4 << 20 = 4194304 bytes) per read, so progress can be reported between pieces of a
// large file.
constexpr size_t ReadChunk = 4u << 20;

// Owns the loaded bytes; Size counts the valid ones, while each allocation made in this file holds
// one byte more than its content.
struct TBuffer {
  std::unique_ptr<char[]> Data;
  size_t Size = 0;
};

// The size is taken from the file system before reading; when the stream will not open or the size
// cannot be found, the error carries line and column 0. Progress gets the total first, then the
// running count after each chunk.
TBuffer ReadFileBytes(const std::filesystem::path &aPath, const std::string &aName,
                      IReadProgress *aProgress) {
  std::ifstream in(aPath, std::ios::binary);
  std::error_code ec;
  const auto total = std::filesystem::file_size(aPath, ec);
  if (!in || ec)
    throw EReadError(aName, 0, 0, "cannot open the file for reading");
  TBuffer buf;
  // For an empty file total is 0: one byte is allocated, the loop below is skipped and Size stays
  // 0.
  buf.Data = std::make_unique<char[]>(static_cast<size_t>(total) + 1);
  if (aProgress)
    aProgress->Started(aName, total);
  while (buf.Size < total) {
    const size_t want = std::min<size_t>(ReadChunk, total - buf.Size);
    in.read(buf.Data.get() + buf.Size, static_cast<std::streamsize>(want));
    const auto got = static_cast<size_t>(in.gcount());
    buf.Size += got;
    if (aProgress)
      aProgress->Advanced(buf.Size);
    if (got < want)
      break; // the file shrank while we read it: parse what is there
  }
  // Only badbit is an error: the eof and fail bits that a short final read sets are accepted.
  if (in.bad())
    throw EReadError(aName, 0, 0, "read error");
  return buf;
}

// Used for UTF-32 as well as UTF-16: the platform converter named by aConverter decodes the bytes,
// and the result is re-encoded as UTF-8 into a fresh buffer.
TBuffer FromUtf16(std::string_view aBytes, const char *aConverter) {
  std::u16string wide;
  Platform::ConvertFromCodePage(aBytes, aConverter, wide);
  const std::string utf8 = Platform::Utf16ToUtf8(wide);
  TBuffer out;
  out.Data = std::make_unique<char[]>(utf8.size() + 1);
  std::memcpy(out.Data.get(), utf8.data(), utf8.size());
  out.Size = utf8.size();
  return out;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The encoding named by the XML declaration, with the offset of its value; empty when none.
std::string DeclaredEncoding(std::string_view aText, size_t &aValueOffset) {
  // The declaration must start at offset 0; the search for "encoding" is limited to the text
  // before the first "?>". Example: <?xml version="1.0" encoding='windows-1251'?> returns
  // "windows-1251", with aValueOffset just past the opening quote.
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
  // The closing quote must be the same kind as the opening one.
  const size_t close = decl.find(decl[pos], pos + 1);
  if (close == std::string_view::npos)
    return {};
  aValueOffset = pos + 1;
  return std::string(decl.substr(pos + 1, close - pos - 1));
}

// Brings the file to UTF-8: a byte order mark or the XML declaration names the encoding.
TBuffer Normalise(TBuffer aBuf, const std::string &aName) {
  const std::string_view bytes(aBuf.Data.get(), aBuf.Size);
  auto starts = [&](std::string_view p) { return bytes.substr(0, p.size()) == p; };
  // The UTF-8 byte order mark is removed by shifting the content down in place; the allocation is
  // kept.
  if (starts("\xEF\xBB\xBF")) {
    std::memmove(aBuf.Data.get(), aBuf.Data.get() + 3, aBuf.Size - 3);
    aBuf.Size -= 3;
    return aBuf;
  }
  // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so it has to be tested
  // first.
  if (starts(std::string_view("\xFF\xFE\0\0", 4)))
    return FromUtf16(bytes.substr(4), "UTF-32LE");
  if (starts(std::string_view("\0\0\xFE\xFF", 4)))
    return FromUtf16(bytes.substr(4), "UTF-32BE");
  if (starts("\xFF\xFE"))
    return FromUtf16(bytes.substr(2), "UTF-16LE");
  if (starts("\xFE\xFF"))
    return FromUtf16(bytes.substr(2), "UTF-16BE");
  // No byte order mark, but "<?" with zero bytes between its characters shows UTF-16; the whole
  // buffer is converted, as there is no mark to skip.
  if (starts(std::string_view("<\0?\0", 4)))
    return FromUtf16(bytes, "UTF-16LE");
  if (starts(std::string_view("\0<\0?", 4)))
    return FromUtf16(bytes, "UTF-16BE");

  size_t valueOffset = 0;
  const std::string declared = DeclaredEncoding(bytes, valueOffset);
  const std::string enc = Lower(declared);
  // Without a declared encoding, or with UTF-8, the bytes pass unchanged; CheckText checks them
  // afterwards.
  if (enc.empty() || enc == "utf-8" || enc == "utf8")
    return aBuf;
  uint64_t line = 0, column = 0;
  // The position of the encoding's value, used by the errors below.
  LocateOffset(bytes, valueOffset, line, column);
  // A wide encoding named here means no byte order mark or zero-byte start matched above, so the
  // bytes are 8-bit.
  if (enc.rfind("utf-16", 0) == 0 || enc.rfind("utf-32", 0) == 0 || enc.rfind("ucs-", 0) == 0)
    throw EReadError(aName, line, column,
                     "the XML declaration names the encoding '" + declared +
                         "', but the file is 8-bit text (expected " + declared +
                         " with a byte order mark, or encoding=\"UTF-8\")");
  // ASCII needs no conversion, being a subset of UTF-8; the first byte of 0x80 or above is
  // reported at its own position.
  if (enc == "us-ascii" || enc == "ascii") {
    const auto bad = std::find_if(bytes.begin(), bytes.end(),
                                  [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (bad != bytes.end()) {
      LocateOffset(bytes, static_cast<size_t>(bad - bytes.begin()), line, column);
      throw EReadError(aName, line, column,
                       "a byte above 127 in a file that declares the encoding '" + declared + "'");
    }
    return aBuf;
  }
  std::u16string wide;
  // Any other name goes to the platform converter. The UTF-8 result still carries the old name in
  // its declaration; the constructor tells pugixml the encoding explicitly.
  if (!Platform::ConvertFromCodePage(bytes, declared.c_str(), wide))
    throw EReadError(aName, line, column,
                     "unknown encoding '" + declared + "' in the XML declaration");
  const std::string utf8 = Platform::Utf16ToUtf8(wide);
  TBuffer out;
  out.Data = std::make_unique<char[]>(utf8.size() + 1);
  std::memcpy(out.Data.get(), utf8.data(), utf8.size());
  out.Size = utf8.size();
  return out;
}

// Used both for the first load and for rereading on errors, so offsets from pugixml are located in
// the same normalised UTF-8 text it parsed.
TBuffer LoadNormalised(const std::filesystem::path &aPath, const std::string &aName,
                       IReadProgress *aProgress) {
  return Normalise(ReadFileBytes(aPath, aName, aProgress), aName);
}

// The Char production of XML 1.0: surrogates D800–DFFF, FFFE, FFFF and the C0 controls other than
// tab, line feed and carriage return are excluded.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// ASCII letters only.
bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Checks the entity or character reference at aText[aPos] == '&'; returns an empty string
// when it is sound, else what is wrong. aAnyName accepts entities declared by a DTD.
std::string CheckReference(std::string_view aText, size_t aPos, bool aAnyName) {
  size_t i = aPos + 1;
  // At most 40 bytes from the '&' are examined; a longer reference is reported as malformed or
  // unterminated.
  const size_t limit = std::min(aText.size(), aPos + 40);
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
      // Capping at 0x110000 keeps further digits from overflowing, and the value still fails
      // IsXmlChar. Example: &#x41; gives 65 and passes; &#x110000000000; stays at 0x110000 and
      // fails.
      if (value > 0x10FFFF)
        value = 0x110000;
      ++i;
    }
    // At least one digit and a ';' are required, so "&#;" and "&#65" both fail; only lowercase 'x'
    // marks hex.
    if (i == digitsStart || i >= limit || aText[i] != ';')
      return "malformed character reference (expected &#NNN; or &#xHHH;)";
    if (!IsXmlChar(static_cast<uint32_t>(value)))
      return "character reference '" + std::string(aText.substr(aPos, i + 1 - aPos)) +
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
  const std::string_view name = aText.substr(nameStart, i - nameStart);
  // Once an internal DTD subset has been seen, any well-formed name passes, since the declared
  // entities are not tracked.
  if (aAnyName || name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos")
    return {};
  return "unknown entity '&" + std::string(name) +
         ";' (expected &amp;, &lt;, &gt;, &quot;, &apos; or a character reference)";
}

// One pass over the text: every byte sequence must be UTF-8, and every '&' in markup or
// character data must start a reference pugixml can resolve (it keeps unknown ones as text).
void CheckText(std::string_view aText, const std::string &aName) {
  // References are checked only in Normal mode; comments, CDATA, processing instructions and the
  // DOCTYPE are skipped over.
  enum class TMode { Normal, Comment, CData, Pi, Doctype };
  TMode mode = TMode::Normal;
  bool dtdEntities = false;
  int doctypeDepth = 0;
  auto fail = [&](size_t aOffset, const std::string &aWhat) {
    uint64_t line = 0, column = 0;
    LocateOffset(aText, aOffset, line, column);
    throw EReadError(aName, line, column, aWhat);
  };
  auto at = [&](size_t i, std::string_view s) { return aText.substr(i, s.size()) == s; };
  // UTF-8 validity is checked over the whole text before the scan, and a failure points at the
  // first invalid byte.
  const size_t valid = Ryvel::Platform::ValidUtf8Prefix(aText);
  if (valid != aText.size())
    fail(valid, "invalid UTF-8 byte sequence (the file does not match its declared encoding)");
  // Tags are not tracked separately, so Normal mode checks references in attribute values as well
  // as in character data.
  for (size_t i = 0; i < aText.size(); ++i) {
    const char c = aText[i];
    switch (mode) {
    case TMode::Normal:
      if (c == '&') {
        const std::string what = CheckReference(aText, i, dtdEntities);
        if (!what.empty())
          fail(i, what);
      } else if (c == '<') {
        if (at(i, "<!--"))
          mode = TMode::Comment;
        else if (at(i, "<![CDATA["))
          mode = TMode::CData;
        else if (at(i, "<?"))
          mode = TMode::Pi;
        else if (at(i, "<!DOCTYPE")) {
          mode = TMode::Doctype;
          doctypeDepth = 0;
        }
      }
      break;
    case TMode::Comment:
      // Skipping two more bytes makes the loop's ++i land just past the '>'.
      if (at(i, "-->")) {
        mode = TMode::Normal;
        i += 2;
      }
      break;
    case TMode::CData:
      if (at(i, "]]>")) {
        mode = TMode::Normal;
        i += 2;
      }
      break;
    case TMode::Pi:
      if (at(i, "?>")) {
        mode = TMode::Normal;
        i += 1;
      }
      break;
    case TMode::Doctype:
      // doctypeDepth counts internal-subset brackets, so a '>' inside them is ignored. Example:
      // <!DOCTYPE x [<!ENTITY e "v">]> goes to depth 1 at '[', ignores the '>' after "v", drops to
      // 0 at ']', and the final '>' returns to Normal.
      if (c == '[') {
        ++doctypeDepth;
        dtdEntities = true; // an internal subset may declare entities of its own
      } else if (c == ']') {
        --doctypeDepth;
      } else if (c == '>' && doctypeDepth <= 0) {
        mode = TMode::Normal;
      }
      break;
    }
  }
}

} // namespace

void LocateOffset(std::string_view aText, size_t aOffset, uint64_t &aLine, uint64_t &aColumn) {
  aOffset = std::min(aOffset, aText.size());
  aLine = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < aOffset; ++i) {
    if (aText[i] == '\n') {
      ++aLine;
      lineStart = i + 1;
    }
  }
  aColumn = 1 + Ryvel::Platform::Utf8CodePointCount(aText.substr(lineStart, aOffset - lineStart));
}

// Load, check, then parse in place: pugixml's nodes point into the buffer, so FBuffer must own it
// for as long as FDocument is in use.
TXmlFile::TXmlFile(const std::filesystem::path &aPath, IReadProgress *aProgress)
    : FPath(aPath), FFileName(DisplayName(aPath)) {
  TBuffer buf = LoadNormalised(aPath, FFileName, aProgress);
  CheckText(std::string_view(buf.Data.get(), buf.Size), FFileName);
  // buf.Size stays valid after its Data has been moved into FBuffer.
  FBuffer = std::move(buf.Data);
  const pugi::xml_parse_result result = FDocument.load_buffer_inplace(
      FBuffer.get(), buf.Size, pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (aProgress)
    aProgress->Finished();
  if (!result) {
    auto offset = static_cast<size_t>(result.offset);
    const size_t size = buf.Size;
    // The failed document and its buffer are released before the throw.
    FDocument.reset();
    FBuffer.reset();
    // The in-place parse has changed the buffer; locate the fault in a fresh copy.
    const TBuffer fresh = LoadNormalised(FPath, FFileName, nullptr);
    uint64_t line = 0, column = 0;
    const std::string_view text(fresh.Data.get(), fresh.Size);
    // pugixml reports a document cut short as a tag mismatch at its last character.
    const bool cutShort = result.status == pugi::status_end_element_mismatch &&
                          text.find_first_not_of(" \t\r\n", offset) == std::string_view::npos;
    if (cutShort)
      offset = size;
    LocateOffset(text, offset, line, column);
    throw EReadError(FFileName, line, column,
                     cutShort ? std::string("unexpected end of file: an element is not closed")
                              : std::string("malformed XML: ") + result.description());
  }
}

// offset_debug is an offset into the parse buffer, or negative when unknown, which leaves line and
// column at 0; the text is reread because the in-place parse has altered the buffer.
void TXmlFile::Fail(const pugi::xml_node &aNode, const std::string &aWhat) const {
  uint64_t line = 0, column = 0;
  const ptrdiff_t offset = aNode.offset_debug();
  if (offset >= 0) {
    const TBuffer fresh = LoadNormalised(FPath, FFileName, nullptr);
    // offset_debug points at the name; the tag starts one character earlier.
    LocateOffset(std::string_view(fresh.Data.get(), fresh.Size),
                 static_cast<size_t>(offset > 0 ? offset - 1 : 0), line, column);
  }
  throw EReadError(FFileName, line, column, aWhat);
}

// Drops everything up to the last colon: "xliff:unit" gives "unit", and a name without a colon is
// returned whole.
std::string_view LocalName(const char *aName) {
  const std::string_view name(aName);
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Returns the first attribute whose local name matches, whatever its prefix: "lang" matches
// "xml:lang". Returns nullptr when none matches.
const char *AttributeValue(const pugi::xml_node &aNode, std::string_view aLocalName) {
  for (const pugi::xml_attribute a : aNode.attributes())
    if (LocalName(a.name()) == aLocalName)
      return a.value();
  return nullptr;
}

} // namespace Ryvel::Host::Detail
