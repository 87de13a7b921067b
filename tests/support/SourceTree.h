#pragma once
// The root of the clone the test programs were built from: tests read their
// expected files, the sources and the architecture page below it. The path
// is compiled into one small generated file only, so that the compiler cache
// serves every other test file to clones in other folders.
namespace testsupport {
const char* SourceTree();
}  // namespace testsupport
