/*
 * Describes the test components to the type registry and gives each content test a private folder
 * as the resource root. SetUp registers the types before a test loads content that names them,
 * Write puts files under the root, and TearDown clears Resources before the folder goes.
 */
#include "ContentFixture.h"

#include <atomic>
#include <unistd.h>

namespace test {

void RegisterContentTestTypes() {
    RegisterTestTypes();
    auto& r = engine::TypeRegistry::Instance();
    r.AddRecord<Tuning>("Tuning").Field("speed", &Tuning::speed).Field("anchor", &Tuning::anchor);
    // Holder's runtime, fired and lastArg are left out on purpose: tests expect a copy to start
    // with their defaults, such as 7 for runtime.
    r.AddComponent<Holder>("Holder")
        .Field("count", &Holder::count)
        .Field("ratio", &Holder::ratio)
        .Field("flag", &Holder::flag)
        .Field("text", &Holder::text)
        .Field("offset", &Holder::offset)
        .Field("turn", &Holder::turn)
        .Field("tint", &Holder::tint)
        .Field("mode", &Holder::mode)
        .Field("curve", &Holder::curve)
        .Field("target", &Holder::target)
        .Field("recorder", &Holder::recorder)
        .Field("points", &Holder::points)
        .Field("tuning", &Holder::tuning)
        .Field("onFire", &Holder::onFire)
        .Method("Fire", &Holder::Fire)
        .Method("FireWith", &Holder::FireWith);
    using engine::FieldRange;
    r.AddComponent<Measured>("Measured")
        .Field("length", &Measured::length, FieldRange::NonNegative())
        .Field("fieldOfView", &Measured::fieldOfView, FieldRange::Open(0, 180))
        .Field("duration", &Measured::duration, FieldRange::NonNegative())
        .Field("size", &Measured::size, FieldRange::NonNegative())
        .Field("lengthByLevel", &Measured::lengthByLevel, FieldRange::NonNegative())
        .Field("levels", &Measured::levels, FieldRange::NonNegative());
    r.AddComponent<Manager>("Manager");
    // The second type argument names the base, which lets a SpecialManager count as a Manager.
    r.AddComponent<SpecialManager, Manager>("SpecialManager");
}

void ContentTest::SetUp() {
    RegisterContentTestTypes();
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, and the counter separates tests
    // within one process.
    root = std::filesystem::temp_directory_path() /
           ("woodcurl-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(root);
    engine::Resources::SetRoots({root});
}

void ContentTest::TearDown() {
    engine::Resources::Clear();
    std::error_code ec;
    // The error_code overload reports a failed delete through ec instead of throwing out of
    // TearDown.
    std::filesystem::remove_all(root, ec);
}

void ContentTest::Write(const std::string& relative, const std::string& text) {
    std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    std::ofstream(file) << text;
}

} // namespace test
