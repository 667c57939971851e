/*
 * Maps the result of a member's leaving to the message for the user, one fixed text for each
 * failure listed in the switch.
 */
#include "crew/eva_messages.h"

#include "crew/crew_manager.h"

const char* EvaFailureText(EvaResult result) {
    switch (result) {
        case kEvaNobodyAboard:
            return "Error, no one on board, unable to EVA";
        case kEvaAirlockClosed:
            return "Error, airlock is closed, unable to EVA";
        case kEvaPeerAirlockClosed:
            return "Error, docked ship's airlock is closed, unable to transfer";
        case kEvaPeerFull:
            return "Error, docked ship is already full transfer failed";
        case kEvaNoSuchMember:
            return "Error, no crew by this name in ship";
        case kEvaPeerWithoutCrew:
            return "Error, docked ship do not use UMmu 2.0, ask author to add it";
        // This one covers several causes in the leaving code: a manager that is not ready, no
        // airlock link, or a spawn failure without a result of its own.
        case kEvaFailed:
            return "Misc error with UMMU install it again";
        case kEvaTransferPending:
            return "Error, another transfer is still on its way, unable to transfer";
        case kEvaPeerNameUnusable:
            return "Error, docked ship's name is too long or has blanks, unable to transfer";
        case kEvaHandoffUnwritten:
            return kHandoffUnwrittenText;
        // The successes kEvaDone and kTransferDone end here, so callers must expect null.
        default:
            return nullptr;
    }
}
