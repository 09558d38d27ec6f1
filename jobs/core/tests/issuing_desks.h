// Desktops issuing invoices at the same moment: each desk takes `times` numbers one after the
// other, all desks starting together, each keeping a page that names the desk, the round and
// the number. Used on a local folder and on a share that each desk mounts for itself.
#pragma once

#include <barrier>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/files/files.h"
#include "invoice_numbers.h"

namespace jobs::testing {

struct KeptPage {
    long number = 0;
    std::string page;  // the bytes written as the kept copy
    std::string why;   // why no number was given, when none was
};

inline bool write_whole(const std::string& path, const std::string& bytes) {
    common::FileVar file;
    if (common::open_file(file, common::FileKind::Binary, path, "W") != 0) return false;
    common::write_bytes(file, bytes.data(), bytes.size());
    return common::close_file(file, common::FileKind::Binary) == 0;
}

inline std::vector<KeptPage> issue_together(const std::vector<InvoiceNumberFiles>& desks,
                                            int times) {
    std::vector<KeptPage> kept;
    std::mutex guard;
    std::barrier start(static_cast<std::ptrdiff_t>(desks.size()));
    std::vector<std::thread> threads;
    for (std::size_t d = 0; d < desks.size(); ++d) {
        threads.emplace_back([&, d] {
            start.arrive_and_wait();
            for (int round = 0; round < times; ++round) {
                KeptPage page;
                page.number = take_invoice_number(
                    desks[d], false,
                    [&](const std::string& number, const std::string& path) {
                        page.page = "<p>desk " + std::to_string(d + 1) + ", round " +
                                    std::to_string(round + 1) + ": invoice " + number + "</p>\r\n";
                        return write_whole(path, page.page);
                    },
                    page.why);
                const std::lock_guard<std::mutex> hold(guard);
                kept.push_back(page);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return kept;
}

}  // namespace jobs::testing
