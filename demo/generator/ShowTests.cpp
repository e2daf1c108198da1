/*
 * Builds the demo's two dressage tests, E5 and A2. Each movement pairs its document lines with a
 * lambda that draws the horse's path as a Track. The lambda runs only when its track() is called,
 * so building a test draws nothing. Paths are chained calls from a starting marker, with gait
 * changes marked where the text names a transition. demoTests() builds both once and returns the
 * same list, E5 first, on every call.
 */
#include "ShowTests.h"

namespace trelvan::demo {

using namespace arena;

namespace {

// Dressurreiterprüfung Klasse E on a 20 x 40 m arena. Every way below starts
// where the one before ended, so the pictures follow each other like the
// horse does.
DressageTest testE5() {
    DressageTest t;
    t.group = "Dressur E";
    t.name = "E5";
    t.title = "Dressurreiterprüfung Kl. E – Aufgabe E5";
    t.headings = {"Viereck 20 x 40 m, Trense, Zeitbedarf ca. 5 Minuten",
                  "Alle Trabtouren im Arbeitstempo, Leichttraben wie angegeben"};
    // False makes each continuation line of a movement a line break inside the movement's
    // paragraph; A2 sets true and gets its own paragraphs.
    t.paragraphPerLine = false;
    // Each movement's first line carries its number in the document, so every movement needs at
    // least one line.
    t.movements = {
        {{{"A", "Einreiten im Arbeitstrab"},
          {"X", "Halten, Grüßen"},
          {"", "Im Arbeitstrab anreiten"}},
         [] { return Track(A).to(X).halt().to(C); }},
        {{{"C", "Linke Hand"}, {"H-X-F", "Durch die ganze Bahn wechseln, dabei leichttraben"}},
         [] { return Track(C).corner(cornerCH, H).to(H).to(X).to(F); }},
        {{{"A", "Zirkel geritten"}},
         [] { return Track(F).corner(cornerAF, A).to(A).circle(circleA, true); }},
        {{{"", "Auf dem Zirkel die Zügel aus der Hand kauen lassen"},
          {"", "Vor A die Zügel wieder aufnehmen"}},
         [] { return Track(A).mark().circle(circleA, true); }},
        {{{"A-K", "Arbeitstrab"}, {"K-X-M", "Durch die ganze Bahn wechseln"}},
         [] { return Track(A).corner(cornerAK, K).to(K).to(X).to(M); }},
        {{{"zw. M und C", "Übergang zum Mittelschritt"},
          {"H-X-F", "Im Mittelschritt durch die ganze Bahn wechseln"}},
         [] {
             // The literal point stands in the track for the spot "zw. M und C", which no marker
             // letter names; the walk begins there.
             return Track(M)
                 .to({0, 37})
                 .mark()
                 .gait(Gait::Walk)
                 .corner(cornerCM, C)
                 .to(C)
                 .corner(cornerCH, H)
                 .to(H)
                 .to(X)
                 .to(F);
         }},
        {{{"F", "Übergang zum Arbeitstrab"}, {"A", "Im Arbeitsgalopp rechts angaloppieren"}},
         [] {
             // Starts in walk because the movement before ended at F in walk.
             return Track(F, Gait::Walk).mark().gait(Gait::Trot).corner(cornerAF, A).to(A).mark();
         }},
        {{{"A", "Zirkel geritten"},
          {"A-K-E", "Ganze Bahn"},
          {"zw. E und H", "Übergang zum Arbeitstrab"}},
         [] {
             // Starts in canter at A, where the movement before struck off. {20, 27} is the spot
             // "zw. E und H" where the trot resumes.
             return Track(A, Gait::Canter)
                 .circle(circleA, true)
                 .corner(cornerAK, K)
                 .to(K)
                 .to(E)
                 .to({20, 27})
                 .mark()
                 .gait(Gait::Trot)
                 .to(H);
         }},
        {{{"C", "Ganze Bahn"}, {"M-X-K", "Durch die ganze Bahn wechseln"}},
         [] { return Track(H).corner(cornerCH, C).to(C).corner(cornerCM, M).to(M).to(X).to(K); }},
        {{{"A", "Im Arbeitsgalopp links angaloppieren, Zirkel geritten"}},
         [] {
             // The canter here begins at A itself, so the gait change is marked after reaching A
             // and before the circle.
             return Track(K)
                 .corner(cornerAK, A)
                 .to(A)
                 .mark()
                 .gait(Gait::Canter)
                 .circle(circleA, false);
         }},
        {{{"A-F-B", "Ganze Bahn"},
          {"zw. B und M", "Übergang zum Arbeitstrab"},
          {"C", "Übergang zum Mittelschritt"}},
         [] {
             // {0, 27} is the unnamed spot "zw. B und M" where the trot begins. The trailing mark
             // at C is the walk transition the text names there.
             return Track(A, Gait::Canter)
                 .corner(cornerAF, F)
                 .to(F)
                 .to(B)
                 .to({0, 27})
                 .mark()
                 .gait(Gait::Trot)
                 .to(M)
                 .corner(cornerCM, C)
                 .to(C)
                 .mark();
         }},
        {{{"H-E-K", "Mittelschritt"},
          {"A", "Im Arbeitstrab auf die Mittellinie abwenden"},
          {"X", "Halten, Grüßen"},
          {"", "Im Schritt am langen Zügel die Bahn verlassen"}},
         [] {
             // Starts in walk, as the movement before ended at C with that transition. The path
             // ends in a halt at X, and no movement follows.
             return Track(C, Gait::Walk)
                 .corner(cornerCH, H)
                 .to(H)
                 .to(E)
                 .to(K)
                 .mark()
                 .gait(Gait::Trot)
                 .corner(cornerAK, A)
                 .to(A)
                 .to(X)
                 .halt();
         }},
    };
    return t;
}

// A short one so that the chooser shows a second group.
DressageTest testA2() {
    // Sets paragraphPerLine to true, so its continuation lines come out as separate paragraphs,
    // unlike E5.
    DressageTest t;
    t.group = "Dressur A";
    t.name = "A2";
    t.title = "Dressurprüfung Kl. A – Aufgabe A2 (Kurzfassung)";
    t.headings = {"Viereck 20 x 40 m, Trense"};
    t.paragraphPerLine = true;
    t.movements = {
        {{{"A", "Einreiten im Arbeitstrab"}, {"X", "Halten, Grüßen, im Arbeitstrab anreiten"}},
         [] { return Track(A).to(X).halt().to(C); }},
        {{{"C", "Rechte Hand"}, {"M-X-K", "Mitteltrab, durch die ganze Bahn wechseln"}},
         [] { return Track(C).corner(cornerCM, M).to(M).to(X).to(K); }},
        {{{"A", "Auf die Mittellinie abwenden"}, {"X", "Halten, Grüßen"}},
         [] { return Track(K).corner(cornerAK, A).to(A).to(X).halt(); }},
    };
    return t;
}

} // namespace

const std::vector<DressageTest>& demoTests() {
    // A function-local static is built once, on the first call, with initialisation the language
    // makes thread-safe. Every caller then gets the same vector, with E5 at the front.
    static const std::vector<DressageTest> tests{testE5(), testA2()};
    return tests;
}

} // namespace trelvan::demo
