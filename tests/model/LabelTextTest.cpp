// Long names broken into lines for the arranged labels: every sign kept, in order, no line longer
// than asked where the name breaks at all.
#include "model/LabelText.h"

#include <gtest/gtest.h>

namespace {

struct Wrapping {
    const char *name;
    qsizetype widest;
    const char *lines;
};

class WrappedNameTest : public testing::TestWithParam<Wrapping> {};

TEST_P(WrappedNameTest, breaksANameIntoLinesKeepingEverySign)
{
    const Wrapping &wrapping = GetParam();
    EXPECT_EQ(WrappedName(QString::fromUtf8(wrapping.name), wrapping.widest).toStdString(), wrapping.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WrappedNameTest,
    testing::Values(Wrapping{"AmpR", 24, "AmpR"}, Wrapping{"gamma-delta insertion target sequence", 24, "gamma-delta insertion\ntarget sequence"},
                    // Signs that join words break there and stay at the end of their line.
                    Wrapping{"regulatory:ribosome_binding_site", 24, "regulatory:ribosome_\nbinding_site"},
                    Wrapping{"regulatory:ribosome_binding_site", 12, "regulatory:\nribosome_\nbinding_site"},
                    // A word longer than a line is broken where the line ends.
                    Wrapping{"olpKFRCKsbYlAV0bzDHHxIssmW6qY primer", 12, "olpKFRCKsbYl\nAV0bzDHHxIss\nmW6qY primer"},
                    Wrapping{"olp_lQPmXhrpcJP0VhkB1gXCrZVyjqA", 12, "olp_\nlQPmXhrpcJP0\nVhkB1gXCrZVy\njqA"},
                    Wrapping{"abcdefghijklmnopqrstuvwx", 12, "abcdefghijkl\nmnopqrstuvwx"},
                    // A name with lines of its own keeps them.
                    Wrapping{"first line\nsecond line that is long", 12, "first line\nsecond line that is long"}));

} // namespace
