/*
 * Checks the arpeggiator display buffer. One test publishes lists and reads them back whole,
 * including a count above the capacity and a clear. The other runs a writer thread against a
 * reader on the main thread and asserts that every list it reads is uniform, so a torn read would
 * fail.
 */
#include <gtest/gtest.h>

#include "model/ArpDisplayBuffer.h"

#include <atomic>
#include <thread>

TEST (ArpDisplayBuffer, PublishesWholeListsAndClears)
{
    ArpDisplayBuffer buf;
    ArpDisplayBuffer::Entries in {}, out {};
    EXPECT_TRUE (buf.isEmpty());
    EXPECT_EQ (buf.read (out), 0);

    in[0] = { 60, 1, 12 };
    in[1] = { 64, 0, 0 };
    buf.publish (in, 2);
    ASSERT_EQ (buf.read (out), 2);
    EXPECT_EQ (out[0].note, 60);
    EXPECT_EQ (out[0].isCurrent, 1);
    EXPECT_EQ (out[0].octaveOffset, 12);
    EXPECT_EQ (out[1].note, 64);

    // Publishing 99 entries reads back exactly capacity entries, so an oversized count is clamped,
    // not refused.
    buf.publish (in, 99); // limited to the capacity
    EXPECT_EQ (buf.read (out), ArpDisplayBuffer::capacity);

    buf.clear();
    EXPECT_TRUE (buf.isEmpty());
    EXPECT_EQ (buf.read (out), 0);
}

TEST (ArpDisplayBuffer, ReaderNeverSeesAHalfWrittenList)
{
    // The writer publishes lists whose entries all carry the same value as their length;
    // a torn read would mix two lists.
    ArpDisplayBuffer buf;
    std::atomic<bool> stop { false };
    std::thread writer ([&] {
        ArpDisplayBuffer::Entries e {};
        for (int round = 0; ! stop; ++round)
        {
            // n cycles through 1..capacity, so successive lists differ in both length and value.
            // Every entry is {n, n, n}, so a read whose length and entries disagree shows a mix of
            // two lists.
            const int n = 1 + round % ArpDisplayBuffer::capacity;
            for (int i = 0; i < n; ++i)
                e[(size_t) i] = { n, n, n };
            buf.publish (e, n);
        }
    });

    ArpDisplayBuffer::Entries out {};
    for (int i = 0; i < 20000; ++i)
    {
        // Before the writer's first publish, read returns 0 and the inner loop checks nothing.
        const int n = buf.read (out);
        for (int k = 0; k < n; ++k)
        {
            ASSERT_EQ (out[(size_t) k].note, n);
            ASSERT_EQ (out[(size_t) k].octaveOffset, n);
        }
    }
    stop = true;
    writer.join();
}
