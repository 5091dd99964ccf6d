/*
 * Passes the book's records and the change to the save callback, and returns the book's state once
 * any merged list is adopted.
 */
#include "menu/services.h"

namespace velto::menu {

CommandBook::Saved saveChange(CommandBook& book, const store::CommandChange& change,
                              const Services& services) {
    CommandBook::Saved saved = book.saved();
    if (std::optional<store::CommandList> merged = services.save(saved.records, change)) {
        book.adopt(std::move(*merged));
        // The first copy predates the merge, so it is taken again.
        saved = book.saved();
    }
    return saved;
}

} // namespace velto::menu
