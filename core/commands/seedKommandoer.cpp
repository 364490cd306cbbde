// The start-up seeding, which the shell runs before it loads the settings.
#include "commands/DataArgumenter.h"
#include "data/Database.h"
#include "data/Seeding.h"

namespace brakvo::kommandoer {
namespace {

const bool registrert = [] {
    registrer("seed.seedHvisTom", [](const Argumenter&) -> Json {
        data::seedHvisTom(data::getDb());
        return nullptr;
    });
    return true;
}();

}  // namespace
}  // namespace brakvo::kommandoer
