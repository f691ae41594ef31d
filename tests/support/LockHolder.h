#pragma once

#include <QString>
#include <sys/types.h>

namespace PlumoTest {

// Another program that holds the exclusive lock (flock) on a file: a child process that
// takes it, then keeps it until this is released or destroyed, or for `seconds` at most.
// The file is created when missing.
class LockHolder
{
public:
    explicit LockHolder(const QString& path, int seconds = 20);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // True once the child holds the lock, until release().
    bool isHolding() const { return m_holding; }
    // Lets the lock go and waits until the child has ended.
    void release();

private:
    pid_t m_child = -1;
    int m_release = -1; // closing this ends the child
    bool m_holding = false;
};

} // namespace PlumoTest
