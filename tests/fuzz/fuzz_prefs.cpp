// The preference file reader: any bytes give a store or a clear error, never a crash, and
// whatever it reads is written back in a form that reads the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/services/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    using engine::PreferenceStore;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PreferenceStore::Values values, again;
    std::vector<std::string> problems;
    std::string error;
    if (!PreferenceStore::parse(text, values, problems, error)) return 0;
    std::string written = PreferenceStore::serialize(values);
    problems.clear();
    if (!PreferenceStore::parse(written, again, problems, error))
        fuzz::broken("the store cannot read its own file: " + error);
    if (!problems.empty()) fuzz::broken("the store refuses an entry of its own file: " + problems[0]);
    if (again != values) fuzz::broken("the values changed on the way through the file");
    return 0;
}
