// The hordehaul executable: being written.
int main() { return 0; }
