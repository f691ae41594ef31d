#pragma once

namespace PlumoTest {

// Permission bits do not stop root, and CI runs the tests as root. A test function that
// needs a permission to be missing starts with
//
//     if (PlumoTest::rerunUnprivileged())
//         return;
//
// As root this runs the same test function, with the same data row, again in a child
// process of this test program that has dropped to the user "nobody", fails the current
// test when the child fails, and returns true. As any other user it returns false at
// once and the test goes on in this process.
bool rerunUnprivileged();

// The same as the unprivileged user `name`, which is made (a system account without a home
// or a shell) when the machine has none: a user of the test's own, for a case whose programs
// refuse a second instance per user and must not meet another program's.
bool rerunAsUser(const char* name);

// True in the child that rerunUnprivileged() started.
bool isUnprivilegedRerun();

} // namespace PlumoTest
