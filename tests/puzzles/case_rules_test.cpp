/*
 * Checks three small puzzles on their rules alone: words put into blanks, cards turned up in
 * pairs, and places painted to match a pattern. Each test makes wrong moves before the right ones,
 * because a refused or mistaken move must leave a state that can still be solved.
 */
#include <gtest/gtest.h>

#include "puzzles/card_pairs.h"
#include "puzzles/case_book.h"
#include "puzzles/colour_places.h"

namespace tolv::puzzles {
namespace {

TEST(BlankRules, AWordLiesInOneBlankAndTheCountStopsAtTheFirstThatIsNotRight) {
  BlankRules rules({"heart", "radio", "letter"});
  EXPECT_TRUE(rules.Put("heart", 0));
  EXPECT_TRUE(rules.Put("letter", 2));
  EXPECT_EQ(rules.FirstOpen(), 1) << "a right word behind an empty blank does not count";
  EXPECT_FALSE(rules.Put("radio", 0)) << "the blank is taken";
  EXPECT_TRUE(rules.Put("letter", 1));
  EXPECT_FALSE(rules.IsFull()) << "moving a word empties the blank that it came from";
  rules.Put("radio", 2);
  EXPECT_TRUE(rules.IsFull());
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_FALSE(rules.IsAllWrong());
  // A taken blank refuses a word, so letter has to leave blank 1 before radio can enter it.
  // Radio's move then frees blank 2 for letter.
  rules.Remove("letter");
  rules.Put("radio", 1);
  rules.Put("letter", 2);
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_EQ(rules.FirstOpen(), 2) << "the last blank once all are right";
}

TEST(PairRules, APairStaysUpAnyOtherTwoGoBackAndAFaceUpCardIsRefused) {
  using enum PairRules::Outcome;
  PairRules rules({"watch", "key", "watch", "key"});
  EXPECT_EQ(rules.Flip(0).outcome, kFirst);
  EXPECT_EQ(rules.Flip(0).outcome, kRefused) << "a card cannot be the first and the second";
  const PairRules::Turn wrong = rules.Flip(1);
  EXPECT_EQ(wrong.outcome, kMismatch);
  EXPECT_EQ(wrong.other, 0);
  EXPECT_EQ(rules.Flip(0).outcome, kFirst) << "it went back";
  EXPECT_EQ(rules.Flip(2).outcome, kPair);
  EXPECT_EQ(rules.Flip(2).outcome, kRefused);
  EXPECT_FALSE(rules.AllMatched());
  rules.Flip(3);
  rules.Flip(1);
  EXPECT_TRUE(rules.AllMatched());
}

TEST(PaintRules, PaintMustBeErasedBeforeAnotherColourAndABarePlaceMatchesOnlyBare) {
  PaintRules rules("R.G");
  rules.Paint(0, 'G');
  rules.Paint(0, 'R');
  // The second Paint changed nothing, since place 0 already held G. Painting it bare first is what
  // lets R in.
  EXPECT_EQ(rules.Board(), "G..");
  rules.Paint(0, PaintRules::kBare);
  rules.Paint(0, 'R');
  rules.Paint(2, 'G');
  EXPECT_TRUE(rules.IsSolved());
  rules.Paint(1, 'R');
  EXPECT_FALSE(rules.IsSolved());
}

}  // namespace
}  // namespace tolv::puzzles
