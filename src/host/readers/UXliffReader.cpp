// XLIFF 1.2 (trans-unit, with seg-source segmentation) and XLIFF 2.x (unit/segment), read as a
// stream: one unit is held at a time, and its segments are handed over when it ends. Units
// not to be translated (translate="no" on the file, a group or the unit, inherited until a
// level below says translate="yes") and segments whose state is not asked for are left out.
#include "host/readers/UReaderInternals.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ryvel::Host::Detail {
namespace {

void Emit(const TSegmentSink& aSink, std::string aId, std::string aSource, std::string aTarget) {
  if (aTarget.empty())
    return; // nothing translated, nothing to check
  aSink(TSourceSegment{std::move(aId), std::move(aSource), std::move(aTarget), {}});
}

// A segment marker (<mrk mtype="seg">) of XLIFF 1.2: its id and where its rendered content
// lies in the rendered text of the element that holds it.
struct TMarker {
  std::string Mid;
  size_t Begin = 0;
  size_t End = 0;
};

// A rendered text element of a unit, with its outermost segment markers.
struct TUnitText {
  bool Present = false;
  std::string Text;
  std::vector<TMarker> Markers;

  std::string Slice(const TMarker& aMarker) const {
    return Text.substr(aMarker.Begin, aMarker.End - aMarker.Begin);
  }
};

// An XLIFF 2.x segment.
struct TSegment {
  bool HasId = false;
  std::string Id;
  std::string State;
  TUnitText Source;
  TUnitText Target;
};

class TXliffHandler : public IXmlHandler {
public:
  TXliffHandler(const TXmlStream& aStream, const TReadOptions& aOptions, const TSegmentSink& aSink)
      : FStream(aStream), FOptions(aOptions), FSink(aSink) {}

  void StartElement(std::string_view aName, TXmlAttributes aAttributes) override {
    ++FDepth;
    if (FCapture) {
      StartInside(aName, aAttributes);
      return;
    }
    if (FDepth == 1) {
      StartRoot(aName, aAttributes);
      return;
    }
    const std::string_view local = LocalName(aName);
    if (FUnitDepth == 0) {
      const bool unit = local == (FMajor == 1 ? "trans-unit" : "unit");
      if (unit || local == "group" || local == "file")
        NoteTranslate(aAttributes);
      if (FMajor == 1 && local == "file")
        NoteTargetLanguage(Attribute(aAttributes, "target-language"));
      if (unit)
        StartUnit(aAttributes);
      return;
    }
    if (FMajor == 1) {
      if (FDepth != FUnitDepth + 1)
        return;
      if (local == "source") {
        BeginCapture(FSource);
      } else if (local == "seg-source") {
        BeginCapture(FSegSource);
      } else if (local == "target" && !FTarget.Present) {
        const char* state = Attribute(aAttributes, "state");
        FTargetState = state ? state : "none";
        BeginCapture(FTarget);
      }
      return;
    }
    if (FDepth == FUnitDepth + 1 && local == "segment") {
      TSegment& segment = FSegments.emplace_back();
      if (const char* id = Attribute(aAttributes, "id")) {
        segment.HasId = true;
        segment.Id = id;
      }
      const char* state = Attribute(aAttributes, "state");
      segment.State = state ? state : "initial";
      FSegmentDepth = FDepth;
    } else if (FSegmentDepth && FDepth == FSegmentDepth + 1) {
      if (local == "source")
        BeginCapture(FSegments.back().Source);
      else if (local == "target")
        BeginCapture(FSegments.back().Target);
    }
  }

  void EndElement(std::string_view aName) override {
    if (FCapture) {
      if (FDepth == FCaptureDepth) {
        FCapture->Text = FRenderer.Take();
        FCapture = nullptr;
      } else {
        if (FDepth == FMarkerDepth) {
          FCapture->Markers.back().End = FRenderer.Out().size();
          FMarkerDepth = 0;
        }
        FRenderer.End(aName);
      }
    } else if (FDepth == FSegmentDepth) {
      FSegmentDepth = 0;
    } else if (FDepth == FUnitDepth) {
      EndUnit();
      FUnitDepth = 0;
    }
    if (!FTranslate.empty() && FTranslate.back().Depth == FDepth)
      FTranslate.pop_back();
    --FDepth;
  }

  void Text(std::string_view aText) override {
    if (FCapture)
      FRenderer.Text(aText);
  }

private:
  // 1 or 2 from the version attribute, or from the namespace when the attribute is missing.
  void StartRoot(std::string_view aName, TXmlAttributes aAttributes) {
    if (LocalName(aName) != "xliff")
      FStream.Fail(FStream.Location(),
                   "expected the root element <xliff>, found <" + std::string(aName) + ">");
    const char* versionValue = Attribute(aAttributes, "version");
    const std::string version = versionValue ? versionValue : "";
    if (version.empty()) {
      const char* ns = Attribute(aAttributes, "xmlns");
      FMajor = ns && std::strstr(ns, ":xliff:document:2.") ? 2 : 1;
    } else if (version == "1.0" || version == "1.1" || version == "1.2") {
      FMajor = 1;
    } else if (version.rfind("2.", 0) == 0) {
      FMajor = 2;
    } else {
      FStream.Fail(FStream.Location(),
                   "unsupported XLIFF version '" + version + "' (expected 1.2 or 2.x)");
    }
    if (FMajor == 2)
      NoteTargetLanguage(Attribute(aAttributes, "trgLang"));
  }

  // A translate attribute on a file, group or unit holds for everything inside it.
  void NoteTranslate(TXmlAttributes aAttributes) {
    const char* translate = Attribute(aAttributes, "translate");
    if (translate)
      FTranslate.push_back(TTranslateLevel{FDepth, std::strcmp(translate, "no") != 0});
  }

  bool Translatable() const { return FTranslate.empty() || FTranslate.back().Translatable; }

  // Each language once per file, however many <file> elements name it.
  void NoteTargetLanguage(const char* aLanguage) {
    if (aLanguage && FWarnedLanguages.insert(aLanguage).second)
      WarnIfNotRussian(FOptions, FStream.FileName(), FStream.Location().Line, aLanguage);
  }

  bool StateWanted(const std::string& aState, bool aApproved) const {
    const std::vector<std::string>& wanted = FOptions.States;
    const auto named = [&](std::string_view aName) {
      return std::find(wanted.begin(), wanted.end(), aName) != wanted.end();
    };
    return wanted.empty() || named(aState) || (aApproved && named("approved"));
  }

  void StartUnit(TXmlAttributes aAttributes) {
    FUnitDepth = FDepth;
    ++FUnitOrdinal;
    const char* id = Attribute(aAttributes, "id");
    FUnitId = id ? std::string(id) : std::to_string(FUnitOrdinal);
    FUnitTranslatable = Translatable();
    const char* approved = Attribute(aAttributes, "approved");
    FUnitApproved = approved && std::strcmp(approved, "yes") == 0;
    FTargetState.clear();
    FUnitLine = FStream.Location().Line;
    FSource = {};
    FSegSource = {};
    FTarget = {};
    FSegments.clear();
  }

  // Only the first element of each kind counts.
  void BeginCapture(TUnitText& aText) {
    if (aText.Present)
      return;
    aText.Present = true;
    FCapture = &aText;
    FCaptureDepth = FDepth;
  }

  void StartInside(std::string_view aName, TXmlAttributes aAttributes) {
    // XLIFF 1.2 segment markers: the outermost ones of a seg-source or target.
    const bool marker = FMajor == 1 && FMarkerDepth == 0 && !FRenderer.Suppressed() &&
                        (FCapture == &FSegSource || FCapture == &FTarget) &&
                        LocalName(aName) == "mrk" && Attribute(aAttributes, "mtype") &&
                        std::strcmp(Attribute(aAttributes, "mtype"), "seg") == 0;
    FRenderer.Start(aName, aAttributes);
    if (marker) {
      const char* mid = Attribute(aAttributes, "mid");
      FCapture->Markers.push_back(TMarker{mid ? mid : "", FRenderer.Out().size(), 0});
      FMarkerDepth = FDepth;
    }
  }

  void EndUnit() {
    if (!FUnitTranslatable)
      return;
    if (FMajor == 1)
      EndVersion1Unit();
    else
      EndVersion2Unit();
  }

  void EndVersion1Unit() {
    if (!FTarget.Present || !StateWanted(FTargetState, FUnitApproved))
      return;
    if (FSegSource.Markers.empty() || FTarget.Markers.empty()) {
      Emit(FUnitSink, FUnitId, std::move(FSource.Text), std::move(FTarget.Text));
      return;
    }
    // Each target marker takes the source marker with the same mid (the first one): one
    // look-up each, so a unit with many markers is read in linear time.
    std::unordered_map<std::string_view, const TMarker*> sources;
    for (const TMarker& m : FSegSource.Markers)
      sources.try_emplace(m.Mid, &m);
    const bool several = FTarget.Markers.size() > 1;
    for (const TMarker& t : FTarget.Markers) {
      const auto source = sources.find(t.Mid);
      Emit(FUnitSink, several ? FUnitId + "#" + t.Mid : FUnitId,
           source == sources.end() ? std::string() : FSegSource.Slice(*source->second),
           FTarget.Slice(t));
    }
  }

  void EndVersion2Unit() {
    const bool several = FSegments.size() > 1;
    for (size_t i = 0; i < FSegments.size(); ++i) {
      TSegment& s = FSegments[i];
      if (!s.Target.Present || !StateWanted(s.State, false))
        continue;
      std::string id = FUnitId;
      if (several)
        id += "#" + (s.HasId ? s.Id : std::to_string(i + 1));
      Emit(FUnitSink, std::move(id), std::move(s.Source.Text), std::move(s.Target.Text));
    }
  }

  // A translate attribute of an open file, group or unit element.
  struct TTranslateLevel {
    size_t Depth;
    bool Translatable;
  };

  const TXmlStream& FStream;
  const TReadOptions& FOptions;
  const TSegmentSink& FSink;
  uint64_t FUnitLine = 0; // where the open unit starts
  // The segments of the open unit, stamped with its line.
  const TSegmentSink FUnitSink = [this](TSourceSegment&& aSegment) {
    aSegment.Line = FUnitLine;
    FSink(std::move(aSegment));
  };
  int FMajor = 1;
  size_t FDepth = 0;
  // Depths of the open unit, XLIFF 2 segment, captured text element and segment marker;
  // 0 when none is open.
  size_t FUnitDepth = 0;
  size_t FSegmentDepth = 0;
  size_t FCaptureDepth = 0;
  size_t FMarkerDepth = 0;
  size_t FUnitOrdinal = 0;
  std::string FUnitId;
  bool FUnitTranslatable = true;
  bool FUnitApproved = false;              // XLIFF 1.2 approved="yes"
  std::string FTargetState;                // XLIFF 1.2: the target's state, "none" without one
  std::vector<TTranslateLevel> FTranslate; // innermost last
  std::set<std::string> FWarnedLanguages;
  TUnitText FSource, FSegSource, FTarget; // XLIFF 1.2
  std::vector<TSegment> FSegments;        // XLIFF 2.x
  TUnitText* FCapture = nullptr;          // the text element being rendered
  TInlineRenderer FRenderer;
};

} // namespace

void ReadXliff(TInputFile& aInput, const TReadOptions& aOptions, const TSegmentSink& aSink) {
  TXmlStream stream(aInput, aOptions.Progress);
  TXliffHandler handler(stream, aOptions, aSink);
  stream.Parse(handler);
}

} // namespace Ryvel::Host::Detail
