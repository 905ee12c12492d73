#include "korvo/time_stamp_director.hpp"

#include "korvo/ambient/hooks.hpp"
#include "korvo/buffer_list.hpp"
#include "korvo/retirement.hpp"

namespace korvo {

bool TimeStampDirector::queryAboutUnexpectedTimeStamp(tessaline::kernel::Document& document, Context context) {
    Buffer& buffer = buffers_.at(document);
    const tessaline::String fileName = buffer.textFile().fileName();
    // A script that starts the very operation that it is being asked about would be asked without end.
    if (!script_ || !openQuestions_.emplace(&document, context).second)
        return false;

    const RetirementHold hold;
    const bool answer = ambient::askTimeStampDirector(script_, buffer, context);
    openQuestions_.erase({&document, context});

    return answer && buffer.textFile().fileName() == fileName;
}

} // namespace korvo
