/*
 * Reads the first document of a YAML text into a Value whose parts know their file and line.
 * Parser events pass through At, which counts and locates a value, and then Add, which puts it
 * into the innermost open container. Finished anchored values are kept aside and copied in for
 * each alias. Broken syntax and exceeded limits travel as YAML exceptions to ParseYaml, which
 * turns them into one entry in the problems.
 */
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/value.h"

namespace tolv::engine {
namespace {

// Set elements do not move when others are added, and no name is ever removed, so the view stays
// good after the caller's text is gone. The lock allows parsing on several threads.
std::string_view Intern(std::string_view file) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> names;
  const std::lock_guard lock(mutex);
  return *names.emplace(file).first;
}

// Builds a Value from the parser's events, which is several times faster than going through the library's own tree.
class TreeBuilder : public YAML::EventHandler {
 public:
  explicit TreeBuilder(std::string_view file) : file_(file) {}

  Value root;

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override { Add(At({}, mark), anchor); }
  void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                const std::string& text) override {
    // The library gives quoted scalars the tag "!", so "5" in quotes stays a string while a bare 5
    // becomes a number.
    const bool quoted = tag == "!";
    Add(At(quoted ? Value(text) : Value::FromWord(text), mark), anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    const Anchored& target = anchors_[anchor];
    // An alias counts as much as the tree it copies, and is checked before the copy is made.
    // Otherwise a short text of aliases to aliases could grow without bound: 1000 uses of an
    // anchored tree of 1000 values already exceed the limit.
    count_ += target.count;
    if (count_ > kMaxValues) throw YAML::ParserException(mark, "the document is too large");
    Add(target.value, YAML::NullAnchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    Open(Value::List(), mark, anchor);
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    Open(Value::Map(), mark, anchor);
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  static constexpr size_t kMaxDepth = 96;
  static constexpr size_t kMaxValues = 1'000'000;

  struct Container {
    Value value;
    YAML::anchor_t anchor;
    size_t countBefore;
    int keyLine = 0;  // Not zero between a key and its value.
  };
  struct Anchored {
    Value value;
    size_t count = 0;
  };

  Value At(Value value, const YAML::Mark& mark) {
    if (++count_ > kMaxValues) throw YAML::ParserException(mark, "the document is too large");
    // Add gets no mark of its own, and takes the line of a key from here.
    mark_ = mark;
    // The library counts lines from zero.
    value.where = {file_, mark.line + 1};
    return value;
  }

  void Open(Value container, const YAML::Mark& mark, YAML::anchor_t anchor) {
    if (open_.size() == kMaxDepth) throw YAML::ParserException(mark, "the document is nested too deeply");
    // The braces are evaluated from left to right, so count_ already includes this container when
    // it is stored.
    open_.push_back({At(std::move(container), mark), anchor, count_});
  }

  void Close() {
    Container closed = std::move(open_.back());
    open_.pop_back();
    // The 1 is the container itself. A list of three scalars opened at a count of 1 closes at 4,
    // which gives 4 - 1 + 1 = 4 values.
    Add(std::move(closed.value), closed.anchor, count_ - closed.countBefore + 1);
  }

  void Add(Value value, YAML::anchor_t anchor, size_t count = 1) {
    // Stored before the value is moved into the tree. A container gets here only when it closes,
    // so its anchor holds the finished tree.
    if (anchor != YAML::NullAnchor) anchors_[anchor] = {value, count};
    if (open_.empty()) {
      root = std::move(value);
      return;
    }
    Container& parent = open_.back();
    if (parent.value.IsList()) {
      parent.value.Push(std::move(value));
    } else if (parent.keyLine != 0) {
      // A member is reported at the line of its key.
      value.where = {file_, std::exchange(parent.keyLine, 0)};
      parent.value.Members().back().second = std::move(value);
    } else {
      if (parent.value.Has(value.Text())) throw YAML::ParserException(mark_, "'" + value.Text() + "' is given twice");
      // In a map, keys and values arrive in turn. The key adds a null member and sets keyLine; the
      // next value fills that member and clears keyLine again.
      parent.value.At(value.Text());
      parent.keyLine = mark_.line + 1;
    }
  }

  std::string_view file_;
  YAML::Mark mark_;
  size_t count_ = 0;
  std::vector<Container> open_;
  std::map<YAML::anchor_t, Anchored> anchors_;
};

}  // namespace

Value Value::ParseYaml(std::string_view text, std::string_view file, Problems& problems) {
  // Must come before the builder, since every value and problem keeps a view of this name.
  file = Intern(file);
  try {
    std::istringstream stream{std::string(text)};
    TreeBuilder builder(file);
    YAML::Parser(stream).HandleNextDocument(builder);
    return std::move(builder.root);
  } catch (const YAML::Exception& failure) {
    problems.Add({file, failure.mark.line + 1}, failure.msg);
    return {};
  }
}

}  // namespace tolv::engine
