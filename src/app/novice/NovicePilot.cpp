#include "NovicePilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace novice {

namespace {

std::string upper(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool contains(const std::string& haystack, const char* word) { return upper(haystack).find(word) != std::string::npos; }

float centreX(const screen::PixelRect& r) { return r.x + r.w / 2; }
float centreY(const screen::PixelRect& r) { return r.y + r.h / 2; }

constexpr float kDegrees = 57.29578f;

}  // namespace

float readSpeed(const std::string& text) {
    const std::string u = upper(text);
    std::size_t unit = u.find("KM/H");
    if (unit == std::string::npos) unit = u.find("KN");
    if (unit == std::string::npos) return -1;
    // The number just before the unit.
    std::size_t end = unit;
    while (end > 0 && u[end - 1] == ' ') --end;
    std::size_t begin = end;
    while (begin > 0 && (std::isdigit(static_cast<unsigned char>(u[begin - 1])) || u[begin - 1] == '.')) --begin;
    if (begin == end) return -1;
    return std::strtof(u.substr(begin, end - begin).c_str(), nullptr);
}

float readDistance(const std::string& text) {
    const char* s = text.c_str();
    char* rest = nullptr;
    float v = std::strtof(s, &rest);
    if (rest == s) return -1;
    while (*rest == ' ') ++rest;
    if (rest[0] == 'k' && rest[1] == 'm') return v * 1000;
    if (rest[0] == 'm') return v;
    return -1;
}

std::string promptKey(const std::string& text) {
    // The key names a prompt may use, as a player reads them, and the key each one means.
    static const struct {
        const char* word;
        const char* key;
    } kWords[] = {{"SPACE", "Space"}, {"ENTER", "Return"}, {"RETURN", "Return"}};
    const std::string u = upper(text);
    for (const auto& w : kWords) {
        std::size_t at = u.find(w.word);
        if (at == std::string::npos) continue;
        const std::size_t end = at + std::string(w.word).size();
        const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(u[at - 1]));
        const bool endsWord = end >= u.size() || !std::isalpha(static_cast<unsigned char>(u[end]));
        if (startsWord && endsWord) return w.key;
    }
    return "";
}

NovicePilot::NovicePilot(Params params) : params_(std::move(params)) {}

bool NovicePilot::wantsLook(double t) const { return t >= nextLook_; }

void NovicePilot::look(const screen::ScreenReport& report, double t) {
    nextLook_ = t + 1.0 / params_.looksPerSecond;
    Answer a = decide(report, t);
    a.at = t + params_.reaction;
    holding_ = a.held;
    pending_.push_back(std::move(a));
}

std::vector<Answer> NovicePilot::due(double t) {
    std::vector<Answer> out;
    while (!pending_.empty() && pending_.front().at <= t + 1e-9) {
        out.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
    return out;
}

void NovicePilot::steerTowards(Answer& a, float dx, float dy, bool reverse) const {
    if (dx == 0 && dy == 0) return;
    float angle = std::atan2(dx, dy) * kDegrees;  // 0: straight up the screen, > 0: to the right
    if (reverse) {
        // Backing off: turn the way that swings the nose towards the goal.
        a.held.insert(angle > 0 ? params_.left : params_.right);
        return;
    }
    if (angle > params_.steerDeadZone) a.held.insert(params_.right);
    if (angle < -params_.steerDeadZone) a.held.insert(params_.left);
}

Answer NovicePilot::decide(const screen::ScreenReport& report, double t) {
    Answer a;
    const float w = static_cast<float>(report.width), h = static_cast<float>(report.height);

    // Read the screen: the objective line, a prompt, the speed readout, the markers, the pointers.
    std::string objective, prompt;
    float speed = -1;
    const screen::Item* nearTarget = nullptr;  // the closest on-screen target marker
    float nearDistance = 1e9f;
    const screen::Item* edge = nullptr;
    const screen::Item* okButton = nullptr;
    for (const screen::Item& it : report.items) {
        if (it.kind == screen::ItemKind::Text) {
            const std::string& p = it.path;
            if (p.size() >= 9 && p.compare(p.size() - 9, 9, "Objective") == 0 && !it.text.empty()) objective = it.text;
            if (contains(it.text, "DIVE") && prompt.empty()) prompt = it.text;
            if (float s = readSpeed(it.text); s >= 0 && !it.inWorld) speed = s;
            // A player clicks the words of a panel's OK whatever the report thinks covers them.
            const std::string words = upper(it.text);
            if (!it.inWorld && !okButton && (words == "OK" || words == "GOT IT")) okButton = &it;
        } else if (it.kind == screen::ItemKind::Button) {
            const std::string label = upper(it.text);
            if (it.interactive && (label == "OK" || label == "GOT IT")) okButton = &it;
        } else if (it.kind == screen::ItemKind::Marker) {
            if (it.markerKind == "target") {
                float d = readDistance(it.distance);
                if (d < 0) d = 1e8f;
                if (!nearTarget || d < nearDistance) {
                    nearTarget = &it;
                    nearDistance = d;
                }
            } else if (it.markerKind == "edge" && !edge) {
                edge = &it;
            }
        }
    }
    const screen::Pointer* route = nullptr;
    const screen::Pointer* arrow = nullptr;
    for (const screen::Pointer& p : report.pointers) {
        if (p.dx == 0 && p.dy == 0) continue;
        if (p.kind == "route" && !route) route = &p;
        if (p.kind == "arrow" && !arrow) arrow = &p;
    }

    // A panel waiting for its OK ("GOT IT" on the first visit's tutorial): click it.
    if (okButton) {
        if (t - lastDive_ > 1.0) {
            a.clicks.emplace_back(centreX(okButton->rect), centreY(okButton->rect));
            lastDive_ = t;
        }
        a.thought = "OK";
        return a;
    }

    // Before the dive: press the key the prompt names (a key a player would try when it names none).
    if (!prompt.empty() && objective.empty()) {
        if (t - lastDive_ > 1.0) {
            std::string key = promptKey(prompt);
            a.taps.push_back(key.empty() ? params_.fire : key);
            lastDive_ = t;
        }
        a.thought = "dive: " + prompt;
        return a;
    }

    if (objective != objective_) {
        objective_ = objective;
        routeSeenAt_ = -100;
        stillSince_ = -1;
        backOffUntil_ = -1;
    }
    const bool gallery = contains(objective, "SHOOT");
    const bool gunStage = contains(objective, "SHELL") || contains(objective, "SINK");
    // Into the turret for a shelling stage, out of it once the stage is over.
    if ((gunStage && mode_ == Mode::Drive) || (!gunStage && mode_ == Mode::Turret)) {
        if (t - lastTurret_ > 1.0) {
            a.taps.push_back(params_.turret);
            lastTurret_ = t;
            mode_ = gunStage ? Mode::Turret : Mode::Drive;
        }
    }

    if (gallery || mode_ == Mode::Turret) {
        // Aim: turn until the nearest marker sits at the crosshair, then fire.
        const float tol = params_.aimTolerance * w;
        float mx = 0, my = 0;
        bool seen = false;
        if (nearTarget) {
            mx = centreX(nearTarget->rect) - w / 2;
            my = centreY(nearTarget->rect) - h / 2;
            seen = true;
        } else if (edge) {
            mx = centreX(edge->rect) - w / 2;
            my = centreY(edge->rect) - h / 2;
            seen = true;
        }
        if (!seen) {
            a.held.insert(params_.right);  // look around for one
            a.thought = "aim: searching";
            return a;
        }
        if (mx > tol) a.held.insert(params_.right);
        if (mx < -tol) a.held.insert(params_.left);
        if (gallery) {
            if (my > tol) a.held.insert(params_.gas);
            if (my < -tol) a.held.insert(params_.brake);
        }
        const bool onTarget = nearTarget && std::fabs(mx) <= tol && (!gallery || std::fabs(my) <= tol);
        if (onTarget && t - lastFire_ >= params_.fireEvery) {
            a.taps.push_back(params_.fire);
            lastFire_ = t;
        }
        a.thought = onTarget ? "aim: on target" : "aim: turning";
        return a;
    }

    // Driving: the route's chevrons first (they lead round what is in the way), else the nearest
    // marker, else the edge pointer, else the arrow; put it straight up the screen, gas on.
    float dx = 0, dy = 0;
    // Chevrons that keep pointing sideways for long lead nowhere: follow the goal for a while.
    if (route && std::fabs(std::atan2(route->dx, route->dy) * kDegrees) > 60) {
        if (sidewaysSince_ < 0) sidewaysSince_ = t;
        if (t - sidewaysSince_ > params_.sidewaysFor) {
            ignoreRouteUntil_ = t + params_.ignoreRouteFor;
            sidewaysSince_ = -1;
        }
    } else if (route) {
        sidewaysSince_ = -1;
    }
    if (ignoreRouteUntil_ > t) {
        route = nullptr;
        routeSeenAt_ = -100;
    }
    if (route) {
        dx = route->dx;
        dy = route->dy;
        routeSeenAt_ = t;
        routeSide_ = dx >= 0 ? 1 : -1;
        a.thought = "route";
    } else if (t - routeSeenAt_ < params_.routeMemory) {
        // The chevrons went out of view: turn back the way they were last seen.
        dx = static_cast<float>(routeSide_);
        dy = 0;
        a.thought = "looking for the route";
    } else if (nearTarget) {
        dx = centreX(nearTarget->rect) - w / 2;
        dy = centreY(nearTarget->rect) - h * 0.3f;
        a.thought = "marker";
    } else if (edge) {
        dx = centreX(edge->rect) - w / 2;
        dy = centreY(edge->rect) - h / 2;
        a.thought = "edge pointer";
    } else if (arrow) {
        dx = arrow->dx;
        dy = arrow->dy;
        a.thought = "arrow";
    } else {
        a.thought = "nothing to follow";
    }

    a.thought += " (" + std::to_string(static_cast<int>(speed)) + " km/h)";
    const bool parking = contains(objective, "PARK") || contains(objective, "STOP");
    if (parking && nearTarget && nearDistance <= params_.parkWithin) {
        steerTowards(a, dx, dy, false);
        if (speed > 1) a.held.insert(params_.brake);
        a.thought += ", parking";
        stillSince_ = -1;
        return a;
    }

    if (backOffUntil_ > t) {
        a.held.insert(params_.brake);
        steerTowards(a, dx, dy, true);
        a.thought += ", backing off";
        return a;
    }
    // A ram hits as hard as the craft is fast: once it has hit and stopped on the target, drop
    // back and run in again.
    if (contains(objective, "RAM") && nearTarget && nearDistance <= params_.ramContact && speed >= 0 && speed < 5 &&
        holding_.count(params_.gas)) {
        backOffUntil_ = t + params_.ramBackOff;
        stillSince_ = -1;
    }
    // Held the gas and the readout stays at zero: something is in the way, back off.
    if (speed >= 0 && speed < 2 && holding_.count(params_.gas)) {
        if (stillSince_ < 0) stillSince_ = t;
        if (t - stillSince_ > params_.stuckAfter) {
            backOffUntil_ = t + params_.backOffFor;
            stillSince_ = -1;
        }
    } else {
        stillSince_ = -1;
    }
    // Far off to one side at speed: off the gas so the turn is tight enough to come round.
    const float off = std::fabs(std::atan2(dx, dy) * kDegrees);
    const bool ramming = contains(objective, "RAM");  // a ram wants all the speed there is
    if (ramming || !(off > params_.easeOffAngle && speed > params_.easeOffSpeed)) a.held.insert(params_.gas);
    steerTowards(a, dx, dy, false);
    return a;
}

}  // namespace novice
