// The heap range reserved at start-up is marked for huge pages, and the
// blocks a large result is made of (small rows, and arrays up to tens of
// megabytes) are taken from it.
#include "hugepageheap.h"

#include <QFile>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

bool underSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The flags of the mapping holding `address`, from /proc/self/smaps.
QByteArray flagsOfMapping(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto target = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.startsWith("VmFlags")) {
            bool ok1 = false, ok2 = false;
            const auto low = line.left(dash).toULongLong(&ok1, 16);
            const auto high = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            if (ok1 && ok2)
                inside = low <= target && target < high;
            continue;
        }
        if (inside && line.startsWith("VmFlags:"))
            return line.mid(8).simplified();
    }
    return {};
}

} // namespace

class TestHugePageHeap : public QObject
{
    Q_OBJECT
private slots:
    void reservedRangeHoldsLaterBlocks()
    {
        if (underSanitizer())
            QSKIP("the sanitizer's allocator has a heap of its own");
        QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        if (!setting.open(QIODevice::ReadOnly) || setting.readAll().contains("[never]"))
            QSKIP("this system gives no huge pages");

        const std::size_t reserved = HugePageHeap::reserve(std::size_t(64) << 20);
        QVERIFY(reserved >= std::size_t(60) << 20);

        // The rows of a result (once the freed blocks of the start are used
        // up) and one of its arrays: all from the range (without the raised
        // threshold the array would be mapped apart).
        std::vector<std::unique_ptr<char, decltype(&std::free)>> rows;
        for (int i = 0; i < 50000; ++i)
            rows.emplace_back(static_cast<char *>(std::malloc(200)), &std::free);
        std::unique_ptr<char, decltype(&std::free)> array(static_cast<char *>(std::malloc(std::size_t(4) << 20)),
                                                          &std::free);
        QVERIFY(rows.back() && array);
        for (const char *block : {rows.back().get(), array.get()}) {
            const QByteArray flags = flagsOfMapping(block);
            QVERIFY2(flags.split(' ').contains("hg"), flags.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestHugePageHeap)
#include "tst_hugepageheap.moc"
