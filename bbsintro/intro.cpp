// PLACEHOLDER: replaced by the intro's state, frame loop and text.
