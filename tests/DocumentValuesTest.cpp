// Numbers in documents: the fast text of a double and the fast reading of a number must give
// exactly what JUCE gives (juce::var::toString, juce::String::getDoubleValue), or saved songs
// would change their bytes and loaded songs their values.

#include <gtest/gtest.h>

#include "model/DocumentValues.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace docvalues = trelvo::docvalues;

namespace
{
juce::String textOf (double value)
{
    // The buffer is sized by doubleTextCapacity. The returned length bounds the UTF-8 read, so
    // doubleText need not write a terminator.
    char buffer[docvalues::doubleTextCapacity];
    const auto length = docvalues::doubleText (value, buffer);
    return juce::String::fromUTF8 (buffer, (int) length);
}

bool sameBits (double a, double b)
{
    // Compares bit patterns so that 0.0 and -0.0, which == treats as equal, count as different
    // results.
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

/** Doubles of every kind a song holds and the edges of JUCE's formats. */
std::vector<double> sampleDoubles()
{
    // These are fixed picks: zero of both signs, float-rounded values, powers of ten, the smallest
    // denormal, the largest double, both infinities and NaN.
    std::vector<double> values { 0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 0.5,
                                 0.26,
                                 (double) 0.26f,
                                 (double) 0.79f,
                                 1.561,
                                 999999.0,
                                 999999.5,
                                 1.0e6,
                                 1.0e-5,
                                 1.0e-4,
                                 1.0e-3,
                                 0.01,
                                 0.1,
                                 10.0,
                                 100.0,
                                 1000.0,
                                 1.0e4,
                                 1.0e5,
                                 123456.789,
                                 1.0e300,
                                 -1.0e-300,
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN() };

    // Either side of every boundary where JUCE changes the number of decimals.
    for (double edge : { 1.0e-5, 1.0e-4, 1.0e-3, 1.0e-2, 1.0e-1, 1.0, 1.0e1, 1.0e2, 1.0e3, 1.0e4, 1.0e5, 1.0e6 })
        for (double v : { std::nextafter (edge, 0.0), edge, std::nextafter (edge, 1.0e9) })
        {
            // Each boundary value is added with both signs, covering the neighbours one ulp below
            // and above as well.
            values.push_back (v);
            values.push_back (-v);
        }

    // Floats with few mantissa bits: decimal expansions that end exactly on a rounding tie.
    for (int m = 1; m < (1 << 17); m += 3)
        values.push_back ((double) m / (double) (1 << 17));
    // Values m/1024 + 7 have ten binary fraction digits above an integer part, giving many exact
    // decimal expansions.
    for (int m = 1; m < 4000; ++m)
        values.push_back ((double) m / 1024.0 + 7.0);

    // Fixed seeds make every run build the same list, so a failure reproduces.
    juce::Random random (42);
    for (int i = 0; i < 100000; ++i)
    {
        values.push_back ((double) random.nextFloat()); // step values of value lanes
        values.push_back (random.nextDouble());
        // Any magnitude, either sign.
        const double magnitude = std::pow (10.0, random.nextDouble() * 16.0 - 8.0);
        values.push_back (random.nextBool() ? magnitude : -magnitude);
    }
    for (int i = -1000; i <= 1000; ++i)
        values.push_back ((double) i);
    return values;
}
} // namespace

TEST (DocumentValues, DoubleTextIsJucesText)
{
    int checked = 0;
    for (double v : sampleDoubles())
    {
        // Stops at the first mismatch, and the message prints the value to 20 digits so the
        // differing double can be identified.
        ASSERT_EQ (textOf (v), juce::var (v).toString()) << juce::String (v, 20);
        ++checked;
    }
    // The random loop alone adds 300 000 values, so a lower count means sampleDoubles lost
    // entries.
    EXPECT_GT (checked, 300000);
}

TEST (DocumentValues, NumberFromTextIsJucesNumber)
{
    // Besides ordinary numbers, the list includes the empty string, blanks on either side, stray
    // signs and points, exponents, words, values past the int range and 400 nines. Whatever
    // getDoubleValue returns for each, numberFromText must return the same bits.
    std::vector<juce::String> texts { "",
                                      "0",
                                      "-0",
                                      "-0.0",
                                      "0.000",
                                      "00012.50",
                                      "1",
                                      "-1",
                                      "3.7",
                                      "0.2599999904632568",
                                      "0.25999999046325684",
                                      "123456789012345678",
                                      "1234567890123456789",
                                      "12345678901234567890123",
                                      "0.0000000000000000001",
                                      "0.123456789012345678901",
                                      "1e5",
                                      "1.5e-3",
                                      "1e999",
                                      "nan",
                                      "-inf",
                                      "inf",
                                      " 1.5",
                                      "1.5 ",
                                      "1.5x",
                                      "x1.5",
                                      ".5",
                                      "5.",
                                      "+5",
                                      "--5",
                                      "1.2.3",
                                      "garbage",
                                      "2147483648",
                                      "-2147483649",
                                      juce::String::repeatedString ("9", 400) };
    juce::Random random (7);
    for (int i = 0; i < 50000; ++i)
    {
        texts.push_back (textOf ((double) random.nextFloat()));
        texts.push_back (textOf (random.nextDouble() * 2000.0 - 1000.0));
        texts.push_back (juce::String (random.nextInt()));
        // Random digits around a point, up to 22 of them.
        juce::String digits;
        // Builds 1 to 22 digits with a point before digit `point`. A point at 0 or at `length` is
        // never written, because of `d > 0` and the loop bound, so some texts have no point. For
        // example, length 3 with point 1 gives "d.dd".
        const int length = 1 + random.nextInt (22);
        const int point = random.nextInt (length + 1);
        for (int d = 0; d < length; ++d)
        {
            if (d == point && d > 0)
                digits << ".";
            digits << juce::String (random.nextInt (10));
        }
        texts.push_back (random.nextBool() ? "-" + digits : digits);
    }

    for (const auto& text : texts)
    {
        const double expected = text.getDoubleValue();
        const double actual = docvalues::numberFromText (text);
        // NaN results are compared with isnan only, since two NaNs may differ in their bits.
        if (std::isnan (expected))
            EXPECT_TRUE (std::isnan (actual)) << text;
        else
            ASSERT_TRUE (sameBits (actual, expected)) << text << ": " << actual << " != " << expected;
    }
}

TEST (DocumentValues, PropertiesReadAsTheirTextReads)
{
    // Holds two bytes so the list can include a var that contains binary data.
    juce::MemoryBlock binary ("ab", 2);
    const juce::var values[] = { juce::var(),
                                 juce::var (3),
                                 juce::var (-7),
                                 juce::var ((juce::int64) 1 << 40),
                                 juce::var (true),
                                 juce::var (false),
                                 juce::var (0.2599999904632568),
                                 juce::var ((double) 0.1f),
                                 juce::var (1.0e-7),
                                 juce::var ("4.25"),
                                 juce::var ("-0"),
                                 juce::var ("junk"),
                                 juce::var (binary) };
    for (const auto& v : values)
        EXPECT_TRUE (sameBits (docvalues::numberOf (v), v.toString().getDoubleValue())) << v.toString();

    // Missing values take the fallback; int lanes truncate, value lanes refuse what is not finite.
    EXPECT_EQ (docvalues::intOf (juce::var(), 15), 15);
    EXPECT_EQ (docvalues::intOf (juce::var ("-3.9"), 15), -3);
    EXPECT_EQ (docvalues::stepOf<int> (juce::var ("3.7"), 2), 3);
    EXPECT_FLOAT_EQ (docvalues::stepOf<float> (juce::var ("3.7"), 0.26f), 3.7f);
    // A non-finite value gives 0 rather than the fallback, while a missing value gives the
    // fallback 0.26.
    EXPECT_EQ (docvalues::stepOf<float> (juce::var ("nan"), 0.26f), 0.0f);
    EXPECT_EQ (docvalues::stepOf<float> (juce::var(), 0.26f), 0.26f);
}
