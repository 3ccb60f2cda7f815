// TMX 1.4: tu/tuv/seg, read as a stream, one translation unit at a time. The source variant
// is the header's srclang; the target variant is the requested language, or the first
// language of the file that starts with "ru".
#include "host/readers/UReaderInternals.h"

#include <algorithm>
#include <vector>

namespace Ryvel::Host::Detail {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "ru" matches "ru", "RU-ru" and "ru-RU"; "ru-RU" matches "ru-ru" only.
bool LanguageMatches(std::string_view aLang, const std::string& aWanted) {
  const std::string lang = Lower(aLang);
  return lang == aWanted || (lang.size() > aWanted.size() && lang.rfind(aWanted, 0) == 0 &&
                             lang[aWanted.size()] == '-');
}

// One language variant of a unit: its language (xml:lang in 1.4, lang in 1.1) and the
// rendered text of its first <seg>.
struct TVariant {
  std::string Lang;
  bool HasSeg = false;
  std::string Text;
};

class TTmxHandler : public IXmlHandler {
public:
  TTmxHandler(const TXmlStream& aStream, const TReadOptions& aOptions, const TSegmentSink& aSink)
      : FStream(aStream), FSink(aSink), FWanted(Lower(aOptions.TargetLang)),
        FWantedGiven(!aOptions.TargetLang.empty()), FTargetLang(aOptions.TargetLang) {}

  void StartElement(std::string_view aName, TXmlAttributes aAttributes) override {
    ++FDepth;
    if (FCapturing) {
      FRenderer.Start(aName, aAttributes);
      return;
    }
    switch (FDepth) {
    case 1:
      if (LocalName(aName) != "tmx")
        FStream.Fail(FStream.Location(),
                     "expected the root element <tmx>, found <" + std::string(aName) + ">");
      break;
    case 2:
      if (aName == "header" && !FSeenHeader) {
        FSeenHeader = true;
        const char* srclang = Attribute(aAttributes, "srclang");
        FSourceLang = Lower(srclang ? srclang : "");
      } else if (aName == "body" && !FSeenBody) {
        FSeenBody = true;
        FInBody = true;
        FBodyAt = FStream.Location();
      }
      break;
    case 3:
      if (FInBody && LocalName(aName) == "tu") {
        FInUnit = true;
        ++FUnitOrdinal;
        const char* tuid = Attribute(aAttributes, "tuid");
        FUnitId = tuid ? std::string(tuid) : std::to_string(FUnitOrdinal);
        FUnitLine = FStream.Location().Line;
        FVariants.clear();
      }
      break;
    case 4:
      if (FInUnit && LocalName(aName) == "tuv") {
        const char* lang = AttributeValue(aAttributes, "lang");
        FVariants.push_back(TVariant{lang ? lang : "", false, {}});
        FInVariant = true;
      }
      break;
    case 5:
      if (FInVariant && aName == "seg" && !FVariants.back().HasSeg) {
        FVariants.back().HasSeg = true;
        FCapturing = true;
      }
      break;
    default:
      break;
    }
  }

  void EndElement(std::string_view aName) override {
    if (FCapturing) {
      if (FDepth == 5) {
        FVariants.back().Text = FRenderer.Take();
        FCapturing = false;
      } else {
        FRenderer.End(aName);
      }
    } else if (FDepth == 4) {
      FInVariant = false;
    } else if (FDepth == 3 && FInUnit) {
      EndUnit();
      FInUnit = false;
    } else if (FDepth == 2) {
      FInBody = false;
    }
    --FDepth;
  }

  void Text(std::string_view aText) override {
    if (FCapturing)
      FRenderer.Text(aText);
  }

  // The checks that need the whole file.
  void EndDocument() const {
    if (FWanted.empty() && FAnyVariant)
      FStream.Fail(FBodyAt, "no <tuv> in a language starting with 'ru'; name the target "
                            "language with --target-lang");
    if (!FFound && FUnitOrdinal > 0 && FWantedGiven)
      FStream.Fail(FBodyAt, "no <tuv> in the target language '" + FTargetLang + "'");
  }

private:
  void EndUnit() {
    // The target language, when not given, is the first "ru..." of the file; every unit is
    // then matched against that one language, so a file with ru-RU and ru-UA is not mixed.
    if (FWanted.empty()) {
      for (const TVariant& v : FVariants) {
        FAnyVariant = true;
        if (LanguageMatches(v.Lang, "ru")) {
          FWanted = Lower(v.Lang);
          break;
        }
      }
      if (FWanted.empty())
        return;
    }
    const TVariant* source = nullptr;
    const TVariant* target = nullptr;
    bool targetMatched = false;
    for (const TVariant& v : FVariants) {
      if (!targetMatched && LanguageMatches(v.Lang, FWanted)) {
        if (v.HasSeg) {
          target = &v;
          targetMatched = true;
        }
      } else if (!source &&
                 (FSourceLang.empty() || FSourceLang == "*all*" || Lower(v.Lang) == FSourceLang)) {
        if (v.HasSeg)
          source = &v;
      }
    }
    if (!target)
      return;
    FFound = true;
    if (target->Text.empty())
      return;
    FSink(TSourceSegment{
        FUnitId, source ? source->Text : std::string(), target->Text, {}, FUnitLine});
  }

  const TXmlStream& FStream;
  const TSegmentSink& FSink;
  uint64_t FUnitLine = 0; // where the open <tu> starts
  std::string FWanted;
  bool FWantedGiven;
  std::string FTargetLang;
  std::string FSourceLang;
  size_t FDepth = 0;
  bool FSeenHeader = false, FSeenBody = false, FInBody = false, FInUnit = false, FInVariant = false,
       FCapturing = false;
  bool FAnyVariant = false, FFound = false;
  TXmlLocation FBodyAt;
  size_t FUnitOrdinal = 0;
  std::string FUnitId;
  std::vector<TVariant> FVariants;
  TInlineRenderer FRenderer;
};

} // namespace

void ReadTmx(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink) {
  WarnIfNotRussian(aOptions, aInput.Name(), 0, aOptions.TargetLang);
  TXmlStream stream(aInput, aOptions.Progress);
  TTmxHandler handler(stream, aOptions, aSink);
  stream.Parse(handler);
  handler.EndDocument();
}

} // namespace Ryvel::Host::Detail
