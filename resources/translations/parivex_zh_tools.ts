<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Base64UrlTool</name>
    <message>
        <source>Base64UrlTool</source>
        <translation>Base64Url工具</translation>
    </message>
    <message>
        <source>Copy Text Or Select File</source>
        <translation>复制文本或选择文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Convert Current Edit Select</source>
        <translation>转换当前编辑选中内容</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>Base64 Encoding</source>
        <translation>Base64 编码</translation>
    </message>
    <message>
        <source>Base64Url Encoding</source>
        <translation>Base64Url 编码</translation>
    </message>
    <message>
        <source>Url Encoding</source>
        <translation>Url 编码</translation>
    </message>
    <message>
        <source>Base64 Decoding</source>
        <translation>Base64 解码</translation>
    </message>
    <message>
        <source>Base64Url Decoding</source>
        <translation>Base64Url 解码</translation>
    </message>
    <message>
        <source>Url Decoding</source>
        <translation>Url 解码</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪切板</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>File %1 size exceeds 5M, skip ...</source>
        <translation>文件 %1 大小超过5M，跳过 ...</translation>
    </message>
    <message>
        <source>Error Null</source>
        <translation>错误 空</translation>
    </message>
    <message>
        <source>The input is not valid %1, nothing was decoded !</source>
        <translation>输入不是有效的 %1，未解码任何内容！</translation>
    </message>
    <message>
        <source>Copy to clipboard Finished!</source>
        <translation>复制到剪切板完成！</translation>
    </message>
</context>
<context>
    <name>BigFileConversion</name>
    <message>
        <source>Cannot convert! File &apos;%1&apos; is not a regular line feed file .</source>
        <translation>无法转换！文件 '%1' 不是常规换行文件。</translation>
    </message>
    <message>
        <source>replace %1 times ...</source>
        <translation>已替换 %1 次 ...</translation>
    </message>
</context>
<context>
    <name>ColumnEdit</name>
    <message>
        <source>ColumnEdit</source>
        <translation>列编辑</translation>
    </message>
    <message>
        <source>Insert Text</source>
        <translation>插入文本</translation>
    </message>
    <message>
        <source>Insert Num</source>
        <translation>插入数字</translation>
    </message>
    <message>
        <source>Initial value:</source>
        <translation>初始值：</translation>
    </message>
    <message>
        <source>increment:</source>
        <translation>增量：</translation>
    </message>
    <message>
        <source>Repetitions:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>prefix string:</source>
        <translation>前缀字符串：</translation>
    </message>
    <message>
        <source>suffix string</source>
        <translation>后缀字符串</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Decimal </source>
        <translation>十进制 </translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Capital</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>Octal </source>
        <translation>八进制 </translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>二进制</translation>
    </message>
    <message>
        <source>Align Width</source>
        <translation>对齐宽度</translation>
    </message>
    <message>
        <source>AlignLeft</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>AlignRight</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Zero Pad At Head</source>
        <translation>头部补零</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>When the increment is negative, it can only be in decimal mode !</source>
        <translation>增量为负数时，只能使用十进制模式！</translation>
    </message>
</context>
<context>
    <name>EncodeFileTask</name>
    <message>
        <source>its encoding is not known</source>
        <translation>其编码未知</translation>
    </message>
    <message>
        <source>it is larger than 200 MiB</source>
        <translation>文件大于 200 MiB</translation>
    </message>
    <message>
        <source>%1 bytes are not valid %2</source>
        <translation>%1 个字节不是有效的 %2</translation>
    </message>
    <message>
        <source>%1 characters cannot be written in %2</source>
        <translation>%1 个字符无法用 %2 写入</translation>
    </message>
</context>
<context>
    <name>FileReplacer</name>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 不是普通文件。</translation>
    </message>
    <message>
        <source>You may not write the file %1.</source>
        <translation>您无权写入文件 %1。</translation>
    </message>
    <message>
        <source>The new content of %1 has no file open.</source>
        <translation>%1 的新内容没有打开的文件。</translation>
    </message>
    <message>
        <source>%1 (the new content is kept in %2)</source>
        <translation>%1（新内容保存在 %2 中）</translation>
    </message>
</context>
<context>
    <name>GotoWin</name>
    <message>
        <source>line %1 column %2</source>
        <translation>行 %1 列 %2</translation>
    </message>
    <message>
        <source>column pos %1 is out of line end !</source>
        <translation>列位置 %1 超出行尾！</translation>
    </message>
</context>
<context>
    <name>GotoWinClass</name>
    <message>
        <source>GotoWin</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Current is here:</source>
        <translation>当前位置：</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Go to:</source>
        <translation>跳转到：</translation>
    </message>
    <message>
        <source>column:(optional)</source>
        <translation>列：（可选）</translation>
    </message>
    <message>
        <source>Max go Value:</source>
        <translation>最大跳转值：</translation>
    </message>
    <message>
        <source>many times</source>
        <translation>多次</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LineProcessor</name>
    <message>
        <source>error: cannot write File &apos;%1&apos; </source>
        <translation>错误：无法写入文件 '%1' </translation>
    </message>
    <message>
        <source>Start create result file %1</source>
        <translation>开始创建结果文件 %1</translation>
    </message>
    <message>
        <source>error: cannot read File &apos;%1&apos; </source>
        <translation>错误：无法读取文件 '%1' </translation>
    </message>
    <message>
        <source>deal file %1 size %2 ...</source>
        <translation>处理文件 %1 大小 %2 ...</translation>
    </message>
    <message>
        <source>Cannot convert! File &apos;%1&apos; is not a regular line feed file .</source>
        <translation>无法转换！文件 '%1' 不是常规换行文件。</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; has %2 bytes that are not valid %3 text; it is left as it was .</source>
        <translation>文件 '%1' 有 %2 个字节不是有效的 %3 文本；文件保持原样。</translation>
    </message>
    <message>
        <source>progress 0%</source>
        <translation>进度 0%</translation>
    </message>
    <message>
        <source>file %1 convert cancel !</source>
        <translation>文件 %1 转换取消！</translation>
    </message>
    <message>
        <source>file %1 convert sucess !</source>
        <translation>文件 %1 转换成功！</translation>
    </message>
</context>
<context>
    <name>LineRun</name>
    <message>
        <source>skip error encode file %1</source>
        <translation>跳过编码错误的文件 %1</translation>
    </message>
    <message>
        <source>skip file %1, it is the same file as one processed before .</source>
        <translation>跳过文件 %1，它与之前处理过的文件是同一个文件。</translation>
    </message>
    <message>
        <source>error: cannot write File &apos;%1&apos; </source>
        <translation>错误：无法写入文件 '%1' </translation>
    </message>
    <message>
        <source>Splitting files too many or too few, do not proceed .</source>
        <translation>拆分的文件过多或过少，不予处理。</translation>
    </message>
    <message>
        <source>finished %1, skip %2, total %3. cmd index %4 ...
</source>
        <translation>已完成 %1，跳过 %2，总计 %3。命令序号 %4 ...
</translation>
    </message>
    <message>
        <source>all task finished ... </source>
        <translation>所有任务已完成 ... </translation>
    </message>
    <message>
        <source>The output result file is %s .</source>
        <translation>输出结果文件是 %s 。</translation>
    </message>
    <message>
        <source>user cancel task ... </source>
        <translation>用户取消任务 ... </translation>
    </message>
</context>
<context>
    <name>Md5hash</name>
    <message>
        <source>Busy, please wait to complete or cancel the task</source>
        <translation>正忙，请等待完成或取消任务</translation>
    </message>
    <message>
        <source>File %1 %2 hash is 
%3
</source>
        <translation>文件 %1 的 %2 哈希值是 
%3
</translation>
    </message>
    <message>
        <source>Error Null</source>
        <translation>错误 空</translation>
    </message>
    <message>
        <source>Read large file %1 failed ... </source>
        <translation>读取大文件 %1 失败 ... </translation>
    </message>
    <message>
        <source>Cmp large file %1 finish !</source>
        <translation>大文件 %1 计算完成！</translation>
    </message>
    <message>
        <source>Deal large file size %1 filepath %2 , please wait ...</source>
        <translation>处理大文件，大小 %1 路径 %2 ，请稍候 ...</translation>
    </message>
    <message>
        <source>File %1 hash integrity rate %2% ...</source>
        <translation>文件 %1 哈希计算进度 %2% ...</translation>
    </message>
    <message>
        <source>Cmp large file %1 cancel !</source>
        <translation>大文件 %1 计算已取消！</translation>
    </message>
    <message>
        <source>Copy to clipboard Finished!</source>
        <translation>复制到剪切板完成！</translation>
    </message>
</context>
<context>
    <name>Md5hashClass</name>
    <message>
        <source>MD5 Hash</source>
        <translation>MD5 哈希</translation>
    </message>
    <message>
        <source>Copy Text Or Select File</source>
        <translation>复制文本或选择文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Algorithm</source>
        <translation>算法</translation>
    </message>
    <message>
        <source>MD4</source>
        <translation>MD4</translation>
    </message>
    <message>
        <source>SHA1</source>
        <translation>SHA1</translation>
    </message>
    <message>
        <source>SHA3_256</source>
        <translation>SHA3_256</translation>
    </message>
    <message>
        <source>MD5</source>
        <translation>MD5</translation>
    </message>
    <message>
        <source>SHA256</source>
        <translation>SHA256</translation>
    </message>
    <message>
        <source>Keccak_256</source>
        <translation>Keccak_256</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>复制到剪切板</translation>
    </message>
    <message>
        <source>Cancel Task</source>
        <translation>取消任务</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>%1 characters cannot be written in %2 and would be lost.</source>
        <translation>%1 个字符无法用 %2 写入，将会丢失。</translation>
    </message>
</context>
</TS>
