#pragma once
// LexoLanguageCodesUpdater: fills in the language codes that the
// localisation sources leave empty. Run once when the start-up scene is
// created and again at each engine activation. Main thread only.

class LexoLanguageCodesUpdater {
public:
    // For every language of every source of Plat::Localization whose code is
    // empty: "Bulgarian" gets "bg" (logged as
    // "Updated Empty Language Code For : Name[Bulgarian] Code[]", the code
    // still empty at that moment); any other name is logged as an error,
    // "Found Empty Language Code For : Name[<name>] Code[]", and left empty.
    static void UpdateLanguageCodes();
};
