/*
 * Walks every language of every localisation source and repairs or reports the empty codes.
 */
#include "ui/base/LexoLanguageCodesUpdater.h"

#include "platform/core/Log.h"
#include "platform/services/Localization.h"

void LexoLanguageCodesUpdater::UpdateLanguageCodes()
{
    for (Plat::Localization::Source& source : Plat::Localization::Instance().Sources()) {
        for (Plat::Localization::Language& language : source.languages) {
            // A filled code is left alone, so an entry already repaired is neither rewritten nor
            // logged again.
            if (!language.code.empty()) continue;
            if (language.name == "Bulgarian") {
                Plat::Log::Info("Updated Empty Language Code For : Name[{}] Code[{}]", language.name, language.code);
                language.code = "bg";
            } else {
                Plat::Log::Error("Found Empty Language Code For : Name[{}] Code[{}]", language.name, language.code);
            }
        }
    }
}
