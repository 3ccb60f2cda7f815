// Program text inside a translation: placeholders, command syntax, identifiers, paths and
// bracketed addresses that the word list makes tokens of their own, so that they are never
// looked up as words.
//
// The scanner offers every whitespace-delimited chunk to MatchProgramText position by position;
// a match becomes one wcOther token of the kind returned, and the text between matches goes on
// as ordinary words. Every form is read from its start within the chunk and is at most a few
// hundred code units long, so a chunk costs time in proportion to its length. Nothing here
// allocates.
#pragma once

#include <cstdint>
#include <string_view>

namespace Veskora::Lang {

struct TProgramTextMatch {
  int End = 0;            // the end of the form; its start when there is none
  std::uint16_t Kind = 0; // an OtherKind code
};

// The program-text form that starts at aPos of the chunk [aChunkStart, aChunkEnd) of aText:
//   Placeholder  "%s", "%-5.2f", "%llu", "%pB", "%%s", "%(name)s", "%<PRIuMAX>", "%VAR%",
//                "$VAR", "${x}", "$(x)", "@VAR@"; a conversion glued to a word of another
//                script ("%sАвтор") ends before the word;
//   Option       "-x", "--no-verify", "-cТЕГ" where the dash starts the token;
//   Command      "\pset", "\C";
//   Identifier   "AtkHypertext", "microMIPS" (a capital after at least two small letters);
//   Path         "/usr/share/doc", "~/.config/app.conf", "C:\Program", "%APPDATA%\App",
//                "$HOME/bin";
//   URI          "<http://host/>", "<user@host.org>";
//   Inflected    an ending after a number, a Latin word or a single capital, joined by a hyphen
//                or an apostrophe: "4-х", "N-й", "GID-ы", "nop-ов".
// End == aPos when no form starts there.
TProgramTextMatch MatchProgramText(std::u16string_view aText, int aPos, int aChunkStart,
                                   int aChunkEnd);

// Whether a code unit can be part of the start of a form; a chunk without any is plain text.
inline bool IsProgramTextChar(char16_t c) {
  if (c >= 0x80)
    return c == u'\u2019';
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'%' || c == u'$' || c == u'@' || c == u'-' || c == u'\\' || c == u'/' || c == u'~' ||
         c == u'<' || c == u'\'';
}

// A cheap first test for the scanner: whether a form may start at aChar, given the code units
// around it (NUL where there is none). Most code units of a Russian text fail it at once.
inline bool MayStartProgramText(char16_t aPrev, char16_t aChar, char16_t aNext) {
  if (aChar >= 0x80) // a single capital before a joiner: "Н-й"
    return aNext == u'-' || aNext == u'\'' || aNext == u'\u2019';
  switch (aChar) {
  case u'%':
  case u'$':
  case u'@':
  case u'-':
  case u'\\':
  case u'/':
  case u'~':
  case u'<':
    return true;
  default:
    break;
  }
  const auto alnum = [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
  };
  // A Latin letter or a digit inside an ASCII word starts nothing.
  return alnum(aChar) && !alnum(aPrev);
}

// The end of the rest of a Windows path whose first part ended right before one space at
// aChunkStart ("Files\App" after "C:\Program"): the chunk's path characters when they hold a
// backslash, else aChunkStart.
int WindowsPathContinuationEnd(std::u16string_view aText, int aChunkStart, int aChunkEnd);

} // namespace Veskora::Lang
