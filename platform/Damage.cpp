/*
 * Finds what the next frame must repaint by comparing it with the frame the window last showed.
 * Compare only reads. Shown then records the painted frame and clears the flag that Invalidate
 * sets, which also starts out set. So the first Compare, and any Compare after Invalidate, asks
 * for everything.
 */
#include "platform/Damage.h"

#include <unordered_map>

namespace md::platform {

bool Picture::SameScene(const Picture& o) const {
    return front == o.front && view.x == o.view.x && view.y == o.view.y && view.scale == o.view.scale &&
           size.x == o.size.x && size.y == o.size.y && dialog == o.dialog;
}

// After each join the scan starts again, because the grown rectangle may now reach one already
// passed. Gaps under kNear pixels join: {0,0,10,10} grown to {-8,-8,26,26} meets {15,0,10,10}, and
// the two become {0,0,25,10}.
std::vector<SDL_Rect> Merge(std::vector<SDL_Rect> rects) {
    constexpr int kNear = 8;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const SDL_Rect grown{rects[i].x - kNear, rects[i].y - kNear, rects[i].w + 2 * kNear,
                                     rects[i].h + 2 * kNear};
                if (!SDL_HasIntersection(&grown, &rects[j])) continue;
                SDL_Rect joined;
                SDL_UnionRect(&rects[i], &rects[j], &joined);
                rects[i] = joined;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    return rects;
}

Damage::Repaint Damage::Compare(const Picture& now) const {
    if (whole_ || !now.SameScene(shown_)) return {true, {}};
    std::unordered_map<std::uint32_t, const Painted*> old;
    for (const Painted& p : shown_.objects) old.emplace(p.id, &p);
    std::vector<SDL_Rect> rects;
    for (const Painted& p : now.objects) {
        const auto it = old.find(p.id);
        if (it == old.end()) {
            rects.push_back(p.rect);
            continue;
        }
        if (!(*it->second == p)) {
            rects.push_back(it->second->rect);
            rects.push_back(p.rect);
        }
        old.erase(it);
    }
    // Old objects that no new object matched have gone, so their old boxes are repainted.
    for (const auto& [id, p] : old) rects.push_back(p->rect);
    return {false, Merge(std::move(rects))};
}

void Damage::Shown(Picture now) {
    shown_ = std::move(now);
    whole_ = false;
}

} // namespace md::platform
