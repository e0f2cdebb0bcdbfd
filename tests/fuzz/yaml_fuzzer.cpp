// Any bytes as a pack's scene or level file.

#include "engine/assets/content.h"
#include "engine/core/value.h"
#include "fuzz/fuzzer.h"

namespace tolv::fuzz {

using engine::Value;

std::vector<std::string> Seeds() {
  std::vector<std::string> seeds = {"a: &x [1, 2.5, true, ~]\nb: *x\n? [c]\n: {d: \"\\u00e9\"}\ne: |\n  f\n"};
  for (const std::string& path : engine::Content::Find("pages", ".yaml")) {
    // The cut at 1000 bytes may fall inside a structure, so a seed need not be a valid document.
    seeds.push_back(engine::Content::Read(path).value().substr(0, 1000));
  }
  return seeds;
}

void Run(std::string_view input) {
  engine::Problems problems;
  const Value document = Value::ParseYaml(input, "input.yaml", problems);
  // One way only: a document may be null without a problem, but one with a problem must be null.
  Require(problems.IsEmpty() || document.IsNull(), "a faulty document gives nothing");
  document.ToJson();
}

}  // namespace tolv::fuzz
