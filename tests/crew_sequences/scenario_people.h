// The people the sequence test puts in, known from its own input and never from the module's
// answers: the start scenario as the test writes it, the crew a vessel made while the run goes
// gets, and the people a scenario text holds (the start scenario, or any save).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace crew_sequences {

// Class names of the two crew-carrying vessels.
constexpr char kHangarClass[] = "KELDRONBASE2";
constexpr char kTransportClass[] = "KELDRONTRANSPORT";

// One person as a place shows them: name (without a crew vessel's numeric suffix), age and
// weight.
struct Person {
    std::string name;
    int age = 0;
    int weight = 0;
    std::string Key() const;
};

using PeopleCount = std::map<std::string, int>;  // person key -> how many

// The scenario every sequence starts from, as the current settings make it.
std::string StartScenario();

// Crew lines of the start scenario that a vessel must refuse and keep as they are.
struct RefusedLine {
    std::string vessel, value;
};
std::vector<RefusedLine> RefusedAtStart();

// The crew a vessel of that class gets when it is made while the simulation runs.
std::vector<Person> DefaultCrew(const std::string& className);

// The people a scenario holds: every readable UMMUCREW or UMMUSURPLUS line of a crew-carrying
// vessel's block and every walking or transfer crew vessel's block. A UMMUTRANSFER line is the
// record of a transfer vessel's member, not a person of its own.
PeopleCount ScenarioPeople(const std::string& text);

// A name as the places show it: at most 25 characters, without the numeric suffix a crew
// vessel's name may have taken.
std::string PlainName(std::string name);
// The member a crew vessel's tag names ("Capt-Milo Corvane" or "Ruben Jr Corvane").
std::string NameOfTag(std::string tag);
// A crew line's value "role-name-age-pulse-weight". With `inRange`, false for one whose figures
// a vessel refuses.
bool ParseCrewValue(const std::string& value, bool inRange, Person* person);

// The 104 bytes of a hand-off record in hexadecimal, as a UMMUTRANSFER line carries them.
std::string RecordHex(const std::string& recordName, int age, int pulse, int weight);
// The member such a record names; false when the text is not 208 hexadecimal digits.
bool PersonOfRecordHex(const std::string& hex, Person* person);

// Whether s begins with prefix, letters compared without regard to case (scenario keys).
bool StartsWithNoCase(const std::string& s, const char* prefix);

}  // namespace crew_sequences
