/*
 * Turns a name into its comparison key in three ICU passes: fold, skeleton, fold again. One error
 * status runs through the passes and becomes a failed Result with ICU's name for the error. The
 * spoof checker is opened on first use and shared by later calls.
 */
#include "server/NameKey.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

namespace server {

namespace {

std::string Failed(const char* step, UErrorCode status) { return std::string(step) + ": " + u_errorName(status); }

// Opened once; ICU lets any number of threads use a checker whose configuration no one changes.
const USpoofChecker* SpoofChecker(UErrorCode& status) {
    // status must stay declared before checker: members are initialised in order, and opening
    // writes into it. A failed open is kept too, so later calls report it without another try.
    struct Opened {
        UErrorCode status = U_ZERO_ERROR;
        icu::LocalUSpoofCheckerPointer checker{uspoof_open(&status)};
    };
    static const Opened opened;
    status = opened.status;
    return opened.checker.getAlias();
}

}  // namespace

Result<std::string> NameKey(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* const fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    const USpoofChecker* const checker = SpoofChecker(status);
    if (U_FAILURE(status)) return Result<std::string>::Fail(Failed("ICU", status));
    const icu::UnicodeString folded = fold->normalize(icu::UnicodeString::fromUTF8(name), status);
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker, 0, folded, skeleton, &status);
    const icu::UnicodeString key = fold->normalize(skeleton, status);
    // One check serves all three passes, since ICU functions do nothing once the status holds a
    // failure.
    if (U_FAILURE(status)) return Result<std::string>::Fail(Failed("name key", status));
    std::string out;
    return Result<std::string>::Ok(key.toUTF8String(out));
}

}  // namespace server
