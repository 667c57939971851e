/*
 * Finds a likely correction for a mistyped word by comparing it with each known word. EditCost
 * fills a table of edit costs in half-edit units, NearestWord keeps the cheapest candidate within
 * the limits, and DidYouMean wraps that answer for the end of a message.
 */
#include "app/cli/nearest_word.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

constexpr int kMostEdits = 2;  // a slip of the fingers, not another word
constexpr int kWhole = 2;      // cost units of an edit; a change of letter case costs 1

// The casts matter: tolower is undefined for negative char values. 'a' to 'A' costs 1, 'a' to 'b'
// costs 2.
int ChangeCost(char a, char b) {
    if (a == b) return 0;
    return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b))
               ? 1
               : kWhole;
}

// Edits from a to b (optimal string alignment), in cost units.
int EditCost(const std::string& a, const std::string& b) {
    const size_t n = a.size(), m = b.size();
    // d[i][j] is the cost of turning the first i letters of a into the first j of b; row and
    // column 0 are pure insertions or deletions.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i) * kWhole;
    for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j) * kWhole;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j) {
            d[i][j] = std::min({d[i - 1][j] + kWhole, d[i][j - 1] + kWhole,
                                d[i - 1][j - 1] + ChangeCost(a[i - 1], b[j - 1])});
            // Two swapped neighbours count as one edit: "wlak" to "walk" costs 2 here, where two
            // changed letters would cost 4.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + kWhole);
        }
    return d[n][m];
}

}  // namespace

std::string NearestWord(const std::string& word, const std::vector<std::string>& known) {
    std::string nearest;
    int best = 0;
    for (const std::string& candidate : known) {
        if (candidate == word) continue;
        const int cost = EditCost(word, candidate);
        // At most 4 units, and less than replacing the whole word: a two-letter word allows up to
        // 3. An empty word gets no suggestion, and an empty candidate cannot pass, so an empty
        // nearest reliably means none yet.
        const bool nearEnough =
            cost <= kMostEdits * kWhole && cost < static_cast<int>(word.size()) * kWhole;
        if (nearEnough && (nearest.empty() || cost < best)) {
            nearest = candidate;
            best = cost;
        }
    }
    return nearest;
}

std::string DidYouMean(const std::string& word, const std::vector<std::string>& known) {
    const std::string nearest = NearestWord(word, known);
    return nearest.empty() ? std::string() : " (did you mean '" + nearest + "'?)";
}

}  // namespace app
