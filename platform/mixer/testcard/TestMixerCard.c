/* A mixer card without hardware, for tests and for trying the program on a
 * machine without a sound card: an ALSA control plugin (ctl type "orvak_test")
 * with one stereo "Master Playback Volume". Its value lives in a small text
 * file, so that every process that opens the card (the program, a test, amixer)
 * sees the same volume. Configuration: orvak-test-mixer.conf beside the plugin.
 *
 *   ctl.orvak_test { type orvak_test file "/path/to/value" min 0 max 87 }
 */
#include <alsa/asoundlib.h>
#include <alsa/control_external.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Each value in the file and each read or write moves this many longs, left channel first. */
#define CHANNELS 2

typedef struct
{
    snd_ctl_ext_t ext;
    char *file;
    long min;
    long max;
    /* The read end is given to ALSA as the card's poll descriptor. readEvent always answers
       -EAGAIN, so no change event is ever delivered. */
    int pipe[2];
} TestCard;

static const char ElementName[] = "Master Playback Volume";

/* A missing file gives min on both channels. A missing second number copies the first, and a
   missing first number gives min. Each result is then clamped to the range: with 0 .. 87, the file
   "120 -3" reads as 87 and 0, and "50" reads as 50 and 50. */
static void readValues(const TestCard *card, long *values)
{
    long read[CHANNELS] = {card->min, card->min};
    FILE *f = fopen(card->file, "r");
    if (f) {
        for (int c = 0; c < CHANNELS; ++c) {
            if (fscanf(f, "%ld", &read[c]) != 1)
                read[c] = c > 0 ? read[0] : card->min;
        }
        fclose(f);
    }
    for (int c = 0; c < CHANNELS; ++c)
        values[c] = read[c] < card->min ? card->min : read[c] > card->max ? card->max : read[c];
}

/* The temporary name is the file name plus ".new"; the 8 spare bytes cover those four characters
   and the terminating NUL. A failed open returns -errno, and a failed close or rename returns
   -EIO. */
static int writeValues(const TestCard *card, const long *values)
{
    /* Written whole and renamed into place, so a reader never sees half a value. */
    size_t length = strlen(card->file) + 8;
    char *temporary = malloc(length);
    if (!temporary)
        return -ENOMEM;
    snprintf(temporary, length, "%s.new", card->file);
    FILE *f = fopen(temporary, "w");
    if (!f) {
        free(temporary);
        return -errno;
    }
    fprintf(f, "%ld %ld\n", values[0], values[1]);
    int failed = fclose(f) != 0;
    if (!failed)
        failed = rename(temporary, card->file) != 0;
    free(temporary);
    return failed ? -EIO : 0;
}

/* Called by ALSA when the control handle closes; it releases everything the plugin entry
   allocated. */
static void cardClose(snd_ctl_ext_t *ext)
{
    TestCard *card = ext->private_data;
    close(card->pipe[0]);
    close(card->pipe[1]);
    free(card->file);
    free(card);
}

static int elemCount(snd_ctl_ext_t *ext)
{
    (void)ext;
    return 1;
}

/* There is one element, so only offset 0 is valid. */
static int elemList(snd_ctl_ext_t *ext, unsigned int offset, snd_ctl_elem_id_t *id)
{
    (void)ext;
    if (offset != 0)
        return -EINVAL;
    snd_ctl_elem_id_set_interface(id, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_id_set_name(id, ElementName);
    return 0;
}

static snd_ctl_ext_key_t findElem(snd_ctl_ext_t *ext, const snd_ctl_elem_id_t *id)
{
    (void)ext;
    /* Matches by numeric id 1 or by name; either way the single element has key 0. */
    if (snd_ctl_elem_id_get_numid(id) == 1 || strcmp(snd_ctl_elem_id_get_name(id), ElementName) == 0)
        return 0;
    return SND_CTL_EXT_KEY_NOT_FOUND;
}

static int getAttribute(snd_ctl_ext_t *ext, snd_ctl_ext_key_t key, int *type, unsigned int *acc, unsigned int *count)
{
    (void)ext;
    if (key != 0)
        return -EINVAL;
    *type = SND_CTL_ELEM_TYPE_INTEGER;
    *acc = SND_CTL_EXT_ACCESS_READWRITE;
    *count = CHANNELS;
    return 0;
}

static int getIntegerInfo(snd_ctl_ext_t *ext, snd_ctl_ext_key_t key, long *imin, long *imax, long *istep)
{
    const TestCard *card = ext->private_data;
    if (key != 0)
        return -EINVAL;
    *imin = card->min;
    *imax = card->max;
    *istep = 1;
    return 0;
}

/* value must have room for CHANNELS longs, as getAttribute reports. */
static int readInteger(snd_ctl_ext_t *ext, snd_ctl_ext_key_t key, long *value)
{
    if (key != 0)
        return -EINVAL;
    readValues(ext->private_data, value);
    return 0;
}

static int writeInteger(snd_ctl_ext_t *ext, snd_ctl_ext_key_t key, long *value)
{
    const TestCard *card = ext->private_data;
    if (key != 0)
        return -EINVAL;
    long before[CHANNELS];
    readValues(card, before);
    long after[CHANNELS];
    for (int c = 0; c < CHANNELS; ++c)
        after[c] = value[c] < card->min ? card->min : value[c] > card->max ? card->max : value[c];
    /* Clamped values equal to the stored ones skip the file write and return 0. A real change
       returns 1. */
    if (before[0] == after[0] && before[1] == after[1])
        return 0;
    const int rc = writeValues(card, after);
    return rc < 0 ? rc : 1;
}

static void subscribeEvents(snd_ctl_ext_t *ext, int subscribe)
{
    (void)ext;
    (void)subscribe;
}

static int readEvent(snd_ctl_ext_t *ext, snd_ctl_elem_id_t *id, unsigned int *mask)
{
    (void)ext;
    (void)id;
    (void)mask;
    return -EAGAIN;
}

static const snd_ctl_ext_callback_t Callbacks = {
    .close = cardClose,
    .elem_count = elemCount,
    .elem_list = elemList,
    .find_elem = findElem,
    .get_attribute = getAttribute,
    .get_integer_info = getIntegerInfo,
    .read_integer = readInteger,
    .write_integer = writeInteger,
    .subscribe_events = subscribeEvents,
    .read_event = readEvent,
};

/* Parses the configuration block. comment, type and hint are ignored, and any other unknown field
   fails with -EINVAL. The range defaults to 0 .. 87, but a file must be given and max must exceed
   min. */
SND_CTL_PLUGIN_DEFINE_FUNC(orvak_test)
{
    (void)root;
    const char *file = NULL;
    long min = 0;
    long max = 87;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf)
    {
        snd_config_t *n = snd_config_iterator_entry(i);
        const char *id;
        if (snd_config_get_id(n, &id) < 0)
            continue;
        if (strcmp(id, "comment") == 0 || strcmp(id, "type") == 0 || strcmp(id, "hint") == 0)
            continue;
        if (strcmp(id, "file") == 0) {
            if (snd_config_get_string(n, &file) < 0)
                return -EINVAL;
            continue;
        }
        if (strcmp(id, "min") == 0 || strcmp(id, "max") == 0) {
            long v;
            if (snd_config_get_integer(n, &v) < 0)
                return -EINVAL;
            *(strcmp(id, "min") == 0 ? &min : &max) = v;
            continue;
        }
        SNDERR("Unknown field %s", id);
        return -EINVAL;
    }
    if (!file || !*file || max <= min) {
        SNDERR("orvak_test needs a file and a range");
        return -EINVAL;
    }

    /* calloc zeroes the struct, so the strncpy calls below, which copy at most size - 1 bytes,
       always leave the name fields terminated. */
    TestCard *card = calloc(1, sizeof(*card));
    if (!card)
        return -ENOMEM;
    card->file = strdup(file);
    card->min = min;
    card->max = max;
    /* A failed strdup or pipe is reported as -ENOMEM, and free of a null file is a no-op. */
    if (!card->file || pipe(card->pipe) < 0) {
        free(card->file);
        free(card);
        return -ENOMEM;
    }
    card->ext.version = SND_CTL_EXT_VERSION;
    card->ext.card_idx = 0;
    strncpy(card->ext.id, "OrvakTest", sizeof(card->ext.id) - 1);
    strncpy(card->ext.driver, "orvak_test", sizeof(card->ext.driver) - 1);
    strncpy(card->ext.name, "Orvak test mixer", sizeof(card->ext.name) - 1);
    strncpy(card->ext.longname, "Orvak test mixer without hardware", sizeof(card->ext.longname) - 1);
    strncpy(card->ext.mixername, "Orvak test mixer", sizeof(card->ext.mixername) - 1);
    card->ext.poll_fd = card->pipe[0];
    card->ext.callback = &Callbacks;
    card->ext.private_data = card;

    /* On failure, everything allocated above is released here, because cardClose is not called for
       a handle that was never created. */
    const int rc = snd_ctl_ext_create(&card->ext, name, mode);
    if (rc < 0) {
        close(card->pipe[0]);
        close(card->pipe[1]);
        free(card->file);
        free(card);
        return rc;
    }
    *handlep = card->ext.handle;
    return 0;
}
SND_CTL_PLUGIN_SYMBOL(orvak_test);
