// PLACEHOLDER: replaced by the intro.
int main() { return 0; }
